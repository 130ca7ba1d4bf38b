import QtQuick 2.15

// The canisters of the configuration with their levels, the liquid and solid waste and, while failures are
// active, their list; the canisters then leave the centre for the left.
Item {
    id: panel

    readonly property color okColor: "#43a047"
    readonly property color failureColor: "#e53935"
    readonly property var canisters: currentConfig && currentConfig.physicalMachine
                                     ? currentConfig.physicalMachine.canistersList : []
    readonly property bool hasFailures: machine ? machine.activeFailuresList.length > 0 : false
    readonly property real margin: 20

    objectName: "machineStatusBarCanister"
    implicitWidth: 1000
    implicitHeight: canisterList.height + wasteRow.anchors.topMargin + wasteRow.height

    ListView {
        id: canisterList

        readonly property real available: panel.hasFailures ? panel.width * 0.6 - panel.margin
                                                             : panel.width - 2 * panel.margin

        objectName: "canisterList"
        x: panel.hasFailures ? panel.margin : (panel.width - width) / 2
        width: Math.max(0, Math.min(contentWidth, available))
        height: 350
        orientation: ListView.Horizontal
        spacing: 30
        clip: true
        interactive: contentWidth > width
        model: panel.canisters

        delegate: Item {
            id: canister

            readonly property var level: modelData.threshold
            readonly property bool levelShown: level ? level.emptyCheckEnabled : false
            readonly property int percent: level ? Math.max(0, Math.min(100, level.percentOfSize)) : 0
            readonly property bool underThreshold: level ? level.isUnderThreshold : false

            objectName: "canister" + index
            width: 100
            height: canisterList.height

            Text {
                id: name

                objectName: "canisterName"
                width: parent.width
                height: 40
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignBottom
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 16
                color: "white"
                text: modelData.translatedName + tr.bind
            }

            Item {
                id: picture

                anchors.top: name.bottom
                anchors.topMargin: 4
                width: 100
                height: 220

                // The inside of the outline, filled from the bottom in the canister's colour.
                Rectangle {
                    objectName: "canisterFill"
                    visible: canister.levelShown
                    x: 8
                    width: 84
                    height: 182 * canister.percent / 100
                    y: 214 - height
                    color: modelData.color !== "" ? modelData.color : "#8d6e63"
                }

                Image {
                    objectName: "canisterImage"
                    source: modelData.isEspressoCanister ? "images/canisters/canister_espresso.png"
                                                         : "images/canisters/canister_instant.png"
                }
            }

            Text {
                id: number

                objectName: "canisterNumber"
                anchors.top: picture.bottom
                anchors.topMargin: 4
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 22
                font.bold: true
                color: "white"
                text: index + 1
            }

            Text {
                objectName: "canisterPercent"
                anchors.top: number.bottom
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                visible: canister.levelShown
                font.pixelSize: 20
                color: canister.underThreshold ? panel.failureColor : panel.okColor
                text: canister.percent + " %"
            }
        }
    }

    Row {
        id: wasteRow

        objectName: "wasteRow"
        anchors.top: canisterList.bottom
        anchors.topMargin: panel.margin
        x: canisterList.x + (appLayout ? appLayout.liquidWasteLeftMargin : 160)
        spacing: 60

        Item {
            id: liquidWaste

            readonly property bool failing: machine ? machine.isDripTrayFull || machine.isDripTrayNotPresent : false

            objectName: "liquidWaste"
            width: 100
            height: 150

            Image {
                id: tray

                anchors.bottom: parent.bottom
                source: "images/canisters/liquid_waste.png"
            }

            Image {
                objectName: "liquidWasteSymbol"
                anchors.horizontalCenter: tray.horizontalCenter
                anchors.bottom: tray.top
                anchors.bottomMargin: 8
                source: liquidWaste.failing ? "images/canisters/symbol_ko.png" : "images/canisters/symbol_ok.png"
            }
        }

        Item {
            id: solidWaste

            readonly property int percent: machine ? Math.max(0, Math.min(100, machine.percentOfSolidWaste)) : 0
            readonly property bool warning: machine ? machine.isSolidWasteWarning || machine.isSolidWasteFull : false

            objectName: "solidWaste"
            width: 100
            height: 150

            Item {
                id: bin

                width: 100
                height: 120

                Rectangle {
                    objectName: "solidWasteFill"
                    x: 12
                    width: 76
                    height: 98 * solidWaste.percent / 100
                    y: 114 - height
                    color: "#6d4c41"
                }

                Image {
                    source: "images/canisters/solid_waste.png"
                }

                Image {
                    objectName: "coffeePad"
                    anchors.centerIn: parent
                    visible: guiSettings ? guiSettings.isCoffeePadWasteVisible : false
                    source: "images/canisters/coffee_pad.png"
                }
            }

            Text {
                objectName: "solidWastePercent"
                anchors.top: bin.bottom
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 20
                color: solidWaste.warning ? panel.failureColor : panel.okColor
                text: solidWaste.percent + " %"
            }
        }
    }

    Column {
        id: failures

        objectName: "failureList"
        visible: panel.hasFailures
        x: panel.width * 0.6 + panel.margin
        width: panel.width - x - panel.margin
        height: panel.height
        spacing: 10

        Text {
            id: title

            objectName: "failureListTitle"
            font.pixelSize: 24
            font.bold: true
            color: panel.failureColor
            text: qsTr("Active failures") + tr.bind
        }

        ListView {
            objectName: "failureListView"
            width: parent.width
            height: parent.height - title.height - parent.spacing
            clip: true
            spacing: 6
            model: panel.hasFailures ? machine.activeFailuresList : []

            delegate: Row {
                objectName: "failure" + index
                spacing: 10

                Item {
                    width: 32
                    height: 32

                    Image {
                        objectName: "failureIcon"
                        visible: modelData.isBlocking
                        source: "images/canisters/failure_blocking.png"
                    }
                }

                Text {
                    objectName: "failureName"
                    width: failures.width - 42
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 18
                    color: "white"
                    text: modelData.translatedName + tr.bind
                }
            }
        }
    }
}
