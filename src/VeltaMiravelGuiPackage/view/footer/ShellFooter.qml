import QtQuick 2.15
import QtQuick.Controls 1.4
import "../controls"

// The shell's footer: the languages, the free-vend and information buttons, the cold machines' temperatures.
Item {
    id: footer

    property Item shell: null
    readonly property Item pages: shell ? shell.pageStack : null
    readonly property string pageName: shell ? shell.currentPageName : ""
    readonly property QtObject generalSettings: shell && shell.configuration ? shell.configuration.generalSettings
                                                                             : null
    readonly property QtObject physicalMachine: shell && shell.configuration ? shell.configuration.physicalMachine
                                                                             : null
    readonly property int languageCount: guiManager.languages.length
    readonly property int buttonWidth: 119
    readonly property int buttonSpacing: 40
    readonly property int maximumShown: 4

    // Opens the page, or closes it when it is the current one.
    function togglePage(component, objectName) {
        if (pageName === objectName)
            pages.popSafe()
        else
            pages.pushSafe(component)
    }

    width: 1080
    height: 140

    Rectangle {
        anchors.fill: parent
        color: "#cc000000"
    }

    Item {
        id: languages

        objectName: "languages"
        anchors.centerIn: parent
        width: languagesWindow.width + (arrows.visible ? 2 * (30 + 10) : 0)
        height: 64

        Image {
            id: leftArrow

            objectName: "languageArrowLeft"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 60
            visible: arrows.visible
            source: "qrc:/veltamiravelguipackage/images/arrow_left.png"

            MouseArea {
                anchors.fill: parent
                onClicked: languagesWindow.scrollBy(-1)
            }
        }

        Item {
            id: languagesWindow

            readonly property int step: width / 4 + 10
            readonly property int maximumScroll: Math.max(0, languagesRow.width - width)
            property int scroll: 0

            function scrollBy(direction) {
                scroll = Math.max(0, Math.min(maximumScroll, scroll + direction * step))
            }

            objectName: "languagesWindow"
            anchors.centerIn: parent
            width: {
                var shown = Math.min(footer.languageCount, footer.maximumShown)
                return shown > 0 ? shown * footer.buttonWidth + (shown - 1) * footer.buttonSpacing : 0
            }
            height: parent.height
            clip: true

            Row {
                id: languagesRow

                objectName: "languagesRow"
                x: -languagesWindow.scroll
                spacing: footer.buttonSpacing

                Repeater {
                    model: guiManager.languages

                    LanguageButton {
                        objectName: "languageButton"
                        language: modelData
                    }
                }
            }
        }

        Image {
            objectName: "languageArrowRight"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 60
            visible: arrows.visible
            source: "qrc:/veltamiravelguipackage/images/arrow_right.png"

            MouseArea {
                anchors.fill: parent
                onClicked: languagesWindow.scrollBy(1)
            }
        }

        QtObject {
            id: arrows

            readonly property bool visible: footer.languageCount > footer.maximumShown
        }
    }

    Button {
        objectName: "freeVendButton"
        anchors.left: languages.right
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        height: 60
        visible: footer.shell !== null && footer.shell.freeVendCodeEnabled && footer.physicalMachine !== null
                 && footer.physicalMachine.hasCoin
        checked: footer.pageName === footer.shell.keypadObjectName
        iconSource: "qrc:/veltamiravelguipackage/images/free_vend.png"
        style: VMButtonStyle {}
        onClicked: footer.togglePage(keypadComponent, footer.shell.keypadObjectName)
    }

    Button {
        objectName: "infoButton"
        anchors.right: parent.right
        anchors.rightMargin: 40
        anchors.verticalCenter: parent.verticalCenter
        visible: footer.generalSettings !== null && footer.generalSettings.showNutritionalInfo
                 && footer.pageName !== footer.shell.dispensingObjectName
        checked: footer.pageName === footer.shell.canisterObjectName
        text: qsTr("INFO") + tr.bind
        iconSource: "qrc:/veltamiravelguipackage/images/nutrition.png"
        style: VMButtonStyle {}
        onClicked: footer.togglePage(canistersComponent, footer.shell.canisterObjectName)
    }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        spacing: 10
        visible: isBoardPlatform

        Repeater {
            model: [
                { name: "fridgeTemperature1", machine: footer.shell ? footer.shell.firstSlaveMachine : null,
                  active: footer.shell && footer.shell.slaveMachinesManager
                          ? footer.shell.slaveMachinesManager.isFirstSlaveMachineActive : false },
                { name: "fridgeTemperature2", machine: footer.shell ? footer.shell.secondSlaveMachine : null,
                  active: footer.shell && footer.shell.slaveMachinesManager
                          ? footer.shell.slaveMachinesManager.isSecondSlaveMachineActive : false }
            ]

            Rectangle {
                // A simulated slave has no temperature manager at all.
                readonly property QtObject temperatures: modelData.machine && modelData.machine.remoteTemperatureManager
                                                         ? modelData.machine.remoteTemperatureManager : null

                objectName: modelData.name
                width: 150
                height: 50
                radius: 10
                color: "#37474f"
                visible: modelData.active && temperatures !== null

                Image {
                    id: thermometer

                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    height: 40
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/veltamiravelguipackage/images/thermometer.png"
                }
                Text {
                    anchors.left: thermometer.right
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    color: "white"
                    font.family: "Open Sans"
                    font.pixelSize: 22
                    text: parent.temperatures ? parent.temperatures.fridgeTemperature : ""
                }
            }
        }
    }
}
