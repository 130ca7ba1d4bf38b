import QtQuick 2.15
import QtQml.Models 2.15
import "elements"

// The ingredient information page: a grid of the machine's canisters; with one selected, its ingredients and
// allergens and, on a second page, its nutritional values; with none, the operator's details.
Item {
    id: canisterView

    readonly property string bind: typeof tr !== "undefined" && tr ? tr.bind : ""
    readonly property QtObject configuration: configurationManager.hasConfiguration ? configurationManager.configuration
                                                                                    : null
    readonly property QtObject generalSettings: configuration ? configuration.generalSettings : null
    readonly property var canisters: configuration && configuration.physicalMachine
                                     ? configuration.physicalMachine.canistersList : []
    property QtObject selectedCanister: null
    readonly property string selectedName: selectedCanister ? canisterName(selectedCanister) : ""
    readonly property bool transparent: typeof guiCustomization !== "undefined" && guiCustomization !== null
                                        && guiCustomization.backgroundCustomizationTransparent === true
    readonly property alias pageIndex: pages.currentIndex

    function canisterName(canister) {
        return canister ? qsTranslate("$User:Canisters", canister.name) + bind : ""
    }

    // A section's text, or "none" when it is empty.
    function orNone(text) {
        return text !== undefined && text !== null && text !== "" ? text : qsTr("none") + bind
    }

    function selectCanister(canister) {
        selectedCanister = canister
    }

    function showOperatorInformation() {
        pages.positionViewAtBeginning()
        pages.currentIndex = 0
        selectedCanister = null
    }

    function goToPage(index) {
        pages.currentIndex = index
    }

    objectName: "CanisterView"
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    Rectangle {
        objectName: "canisterBackground"
        anchors.fill: parent
        anchors.bottomMargin: 35
        color: "black"
        visible: !canisterView.transparent
    }

    Grid {
        id: canisterGrid

        objectName: "canisterGrid"
        anchors.top: parent.top
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        columns: 3

        Repeater {
            model: canisterView.canisters.length > 9 ? 9 : canisterView.canisters.length

            Item {
                id: cell

                readonly property QtObject canister: canisterView.canisters[index]
                readonly property bool selected: canisterView.selectedCanister === canister

                objectName: "canisterButton"
                width: 327
                height: 181

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 4
                    radius: 10
                    color: cell.selected || cellArea.pressed ? "#a2d701" : "transparent"
                }

                Text {
                    objectName: "canisterButtonText"
                    anchors.fill: parent
                    anchors.margins: 16
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                    text: canisterView.canisterName(cell.canister)
                    color: cell.selected ? "black" : "white"
                    font.family: "Open Sans"
                    font.pixelSize: 34
                    font.bold: true
                }

                // Thin separators, none after the last column and row.
                Rectangle {
                    visible: index % 3 < 2
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 1
                    height: parent.height - 40
                    color: "#808080"
                }

                Rectangle {
                    visible: Math.floor(index / 3) < 2
                             && index + 3 < Math.min(canisterView.canisters.length, 9)
                    anchors.bottom: parent.bottom
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width - 40
                    height: 1
                    color: "#808080"
                }

                MouseArea {
                    id: cellArea

                    anchors.fill: parent
                    onClicked: canisterView.selectCanister(cell.canister)
                }
            }
        }
    }

    Row {
        id: selectHint

        objectName: "selectIngredient"
        anchors.top: canisterGrid.bottom
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        width: 967
        spacing: 20

        Canvas {
            width: 40
            height: 40
            onPaint: {
                var context = getContext("2d")
                context.reset()
                context.strokeStyle = "#a2d701"
                context.lineWidth = 6
                context.lineCap = "round"
                context.beginPath()
                context.moveTo(5, 35)
                context.lineTo(20, 5)
                context.lineTo(35, 35)
                context.stroke()
            }
        }

        Text {
            objectName: "selectIngredientText"
            anchors.verticalCenter: parent.verticalCenter
            //: Text shown to final user
            text: qsTr("Select ingredient") + canisterView.bind
            color: "white"
            font.family: "Open Sans"
            font.pixelSize: 34
        }
    }

    Item {
        id: detailsArea

        anchors.top: selectHint.bottom
        anchors.topMargin: 30
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 35

        // The operator's details while no canister is selected.
        Column {
            objectName: "operatorDetails"
            anchors.centerIn: parent
            width: parent.width - 80
            spacing: 16
            visible: canisterView.selectedCanister === null

            Text {
                objectName: "technicianNameText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: canisterView.generalSettings
                      ? (qsTr(canisterView.generalSettings.technicianName) + canisterView.bind).toUpperCase() : ""
                color: "white"
                font.family: "Open Sans"
                font.pixelSize: 40
                font.bold: true
            }

            Text {
                objectName: "societyNameText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: canisterView.generalSettings ? canisterView.generalSettings.societyName : ""
                color: "white"
                font.family: "Open Sans"
                font.pixelSize: appStyle ? appStyle.huge3FontPixelSize : 70
                font.bold: true
            }

            Text {
                objectName: "societyAddressText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: canisterView.generalSettings
                      ? qsTr(canisterView.generalSettings.societyAddress) + canisterView.bind : ""
                color: "white"
                font.family: "Open Sans"
                font.pixelSize: 34
            }

            Text {
                objectName: "serviceNumberText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Tel. ") + canisterView.bind
                      + (canisterView.generalSettings ? canisterView.generalSettings.serviceNumber : "")
                color: "white"
                font.family: "Open Sans"
                font.pixelSize: 34
            }

            Image {
                objectName: "operatorLogo"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 400
                height: 150
                fillMode: Image.PreserveAspectFit
                source: typeof guiCustomization !== "undefined" && guiCustomization !== null
                        ? guiCustomization.logoSource : ""
            }
        }

        // The selected canister's two pages.
        Item {
            objectName: "canisterPages"
            anchors.fill: parent
            visible: canisterView.selectedCanister !== null

            PageArrow {
                objectName: "previousPageArrow"
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.top: parent.top
                width: 80
                height: 93
                enabled: pages.currentIndex > 0
                onClicked: canisterView.goToPage(pages.currentIndex - 1)
            }

            PageIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.top
                anchors.verticalCenterOffset: 46
                pageCount: pages.count
                position: pages.width > 0 ? pages.contentX / pages.width : 0
            }

            PageArrow {
                objectName: "nextPageArrow"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.top: parent.top
                width: 80
                height: 93
                mirrored: true
                enabled: pages.currentIndex < pages.count - 1
                onClicked: canisterView.goToPage(pages.currentIndex + 1)
            }

            ListView {
                id: pages

                objectName: "canisterPageList"
                anchors.fill: parent
                anchors.topMargin: 110
                anchors.bottomMargin: 70
                orientation: ListView.Horizontal
                snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange
                highlightMoveDuration: 200
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                model: ObjectModel {
                    Flickable {
                        objectName: "ingredientsPage"
                        width: pages.width
                        height: pages.height
                        contentHeight: ingredientsColumn.height
                        clip: true

                        Column {
                            id: ingredientsColumn

                            x: 60
                            width: parent.width - 120
                            spacing: 14

                            Text {
                                objectName: "canisterNameText"
                                width: parent.width
                                wrapMode: Text.WordWrap
                                text: canisterView.selectedName
                                color: "white"
                                font.family: "Open Sans"
                                font.pixelSize: 45
                                font.bold: true
                            }

                            Repeater {
                                model: [
                                    { name: "ingredients", title: qsTr("INGREDIENTS") + canisterView.bind,
                                      text: canisterView.selectedCanister
                                            ? canisterView.selectedCanister.translatedIngredient : "",
                                      bold: false },
                                    { name: "allergens", title: qsTr("ALLERGENS") + canisterView.bind,
                                      text: canisterView.selectedCanister
                                            ? canisterView.selectedCanister.translatedAllergenic : "",
                                      bold: true },
                                    { name: "globalAllergens", title: qsTr("GLOBAL ALLERGENS") + canisterView.bind,
                                      text: canisterView.generalSettings
                                            ? canisterView.generalSettings.translatedGlobalAllergensInfo : "",
                                      bold: true }
                                ]

                                Column {
                                    width: ingredientsColumn.width
                                    topPadding: 20
                                    spacing: 6

                                    Text {
                                        objectName: modelData.name + "Title"
                                        text: modelData.title
                                        color: "white"
                                        font.family: "Open Sans"
                                        font.pixelSize: 32
                                        font.bold: true
                                    }

                                    Text {
                                        objectName: modelData.name + "Text"
                                        width: parent.width
                                        wrapMode: Text.WordWrap
                                        text: canisterView.orNone(modelData.text)
                                        color: "white"
                                        font.family: "Open Sans"
                                        font.pixelSize: 30
                                        font.italic: true
                                        font.bold: modelData.bold
                                    }
                                }
                            }
                        }
                    }

                    Flickable {
                        objectName: "nutritionPage"
                        width: pages.width
                        height: pages.height
                        contentHeight: nutritionColumn.height
                        clip: true

                        Column {
                            id: nutritionColumn

                            x: 60
                            width: parent.width - 120
                            spacing: 14

                            Text {
                                objectName: "nutritionCanisterNameText"
                                width: parent.width
                                wrapMode: Text.WordWrap
                                text: canisterView.selectedName
                                color: "white"
                                font.family: "Open Sans"
                                font.pixelSize: 45
                                font.bold: true
                            }

                            Text {
                                objectName: "nutritionTitle"
                                topPadding: 20
                                text: qsTr("NUTRITIONAL INFORMATION") + canisterView.bind
                                color: "white"
                                font.family: "Open Sans"
                                font.pixelSize: 32
                                font.bold: true
                            }

                            Text {
                                objectName: "perHundredGramsText"
                                width: parent.width
                                wrapMode: Text.WordWrap
                                text: canisterView.selectedName + qsTr(" - per 100g") + canisterView.bind
                                color: "white"
                                font.family: "Open Sans"
                                font.pixelSize: 30
                            }

                            NutritionList {
                                anchors.horizontalCenter: parent.horizontalCenter
                                model: canisterView.selectedCanister
                                       ? canisterView.selectedCanister.nutritionalInformations : null
                            }
                        }
                    }
                }
            }

            Rectangle {
                objectName: "operatorButton"
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                width: 250
                height: 50
                radius: 8
                color: operatorArea.pressed ? "#808080" : "#4d4d4d"

                Text {
                    objectName: "operatorButtonText"
                    anchors.centerIn: parent
                    horizontalAlignment: Text.AlignHCenter
                    //: Text for the button that show the information of the operator
                    text: qsTr("Operator\n Information") + canisterView.bind
                    color: "white"
                    font.family: "Open Sans"
                    font.pixelSize: 18
                    font.bold: true
                }

                MouseArea {
                    id: operatorArea

                    anchors.fill: parent
                    onClicked: canisterView.showOperatorInformation()
                }
            }
        }
    }
}
