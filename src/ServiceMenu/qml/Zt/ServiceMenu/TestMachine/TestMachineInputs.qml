import QtQuick 2.15
import com.zt 1.0
import "../Components"

// Every input of the machine, read live while the page shows; a cell flashes when its value (or picture)
// changes. Not shown while the actuator board is in failure.
ConfigurationView {
    id: root

    readonly property QtObject inputs: typeof machine !== "undefined" && machine ? machine.inputsCheck : null
    readonly property int columns: typeof guiSettings !== "undefined" && guiSettings
                                   ? Math.max(1, guiSettings.testMachineInputColumns) : 3
    readonly property color darkColor: typeof techStyle !== "undefined" && techStyle && techStyle.darkColor1 !== undefined
                                       ? techStyle.darkColor1 : "#404040"
    readonly property color lightColor: "white"

    objectName: "testMachineInputs"
    action: MenuItem.ActionTestMachineInputs
    title: qsTr("Test Machine Inputs") + tr.bind
    subtitle: qsTr("Test machine inputs status") + tr.bind

    content: TechnicalPageContent {
        id: page

        property bool reading: false

        function start() {
            if (machine.isFailureActuatorBoardActive()) {
                guiManager.displayToast(qsTr("Not available because of failure") + " " + qsTr("Machine control board")
                                        + tr.bind)
                if (typeof serviceMenuTree !== "undefined" && serviceMenuTree)
                    serviceMenuTree.goPrevious()
                return
            }
            if (root.inputs && !reading) {
                reading = true
                root.inputs.startReadingAllInputs()
            }
        }

        function stop() {
            if (root.inputs && reading) {
                reading = false
                root.inputs.stopReadingTimer()
            }
        }

        onPageShown: start()
        onPageCompleted: if (visible) start()
        onPageHidden: stop()
        onPageDestruction: stop()

        Grid {
            id: grid

            width: parent.width
            columns: root.columns
            spacing: 4

            Repeater {
                model: root.inputs ? root.inputs.inputStatusList : []

                Rectangle {
                    id: cell

                    readonly property QtObject input: modelData
                    property bool refreshed: false

                    function flash() {
                        if (refreshed)
                            flashing.restart()
                    }

                    objectName: "input" + index
                    width: (grid.width - (grid.columns - 1) * grid.spacing) / grid.columns
                    height: 70
                    color: root.lightColor
                    border.color: root.darkColor
                    radius: 4

                    Connections {
                        target: cell.input
                        function onValueChanged() {
                            if (cell.input.animationOnValueChange)
                                cell.flash()
                            cell.refreshed = true
                        }
                        function onImageSourceChanged() {
                            if (cell.input.animationOnImageSourceChange)
                                cell.flash()
                            cell.refreshed = true
                        }
                    }

                    ColorAnimation on color {
                        id: flashing

                        running: false
                        from: root.darkColor
                        to: root.lightColor
                        duration: 800
                    }

                    Column {
                        anchors.left: parent.left
                        anchors.leftMargin: 8
                        anchors.right: image.visible ? image.left : parent.right
                        anchors.verticalCenter: parent.verticalCenter

                        Text {
                            objectName: "name"
                            width: parent.width
                            text: cell.input.name + tr.bind
                            font.pixelSize: 18
                            font.bold: true
                            elide: Text.ElideRight
                        }
                        Text {
                            objectName: "value"
                            width: parent.width
                            text: (cell.input.isTranslatable(cell.input.value)
                                   ? qsTr(String(cell.input.value))
                                   : String(cell.input.value)) + tr.bind
                            font.pixelSize: 18
                            elide: Text.ElideRight
                        }
                    }

                    Image {
                        id: image

                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        height: parent.height - 16
                        width: height
                        fillMode: Image.PreserveAspectFit
                        visible: cell.input.showImage
                        source: cell.input.showImage ? cell.input.imageSource : ""
                    }
                }
            }
        }
    }
}
