import QtQuick 2.15
import com.zt.controls 1.0

// A colour chooser over colorString ("#rrggbb"): a palette and the red, green and blue pickers edit a copy
// that OK hands back through validated (and keeps in colorString), and that closing the dialog forgets.
ZTDialogBase {
    id: root

    property string colorString: "#ffffff"
    // The colour being edited while the dialog shows.
    property string editColorString: normalized(colorString)
    property var swatches: ["#000000", "#ffffff", "#808080", "#c0c0c0", "#ff0000", "#800000", "#ffff00", "#808000",
        "#00ff00", "#008000", "#00ffff", "#008080", "#0000ff", "#000080", "#ff00ff", "#800080", "#f29400", "#3a6ea5"]
    readonly property int red: channel(0)
    readonly property int green: channel(1)
    readonly property int blue: channel(2)

    signal validated(string colorString)

    // "#rrggbb" in lower case; a text that is no colour gives black.
    function normalized(text) {
        var value = String(text).trim().toLowerCase()
        if (/^#[0-9a-f]{3}$/.test(value))
            return "#" + value[1] + value[1] + value[2] + value[2] + value[3] + value[3]
        if (/^#[0-9a-f]{6}$/.test(value))
            return value
        if (/^#[0-9a-f]{8}$/.test(value))
            return "#" + value.substring(3)
        return "#000000"
    }

    function channel(index) {
        return parseInt(editColorString.substring(1 + index * 2, 3 + index * 2), 16)
    }

    function hex(value) {
        return ("0" + Math.min(Math.max(Math.round(value), 0), 255).toString(16)).slice(-2)
    }

    function setChannels(r, g, b) {
        editColorString = "#" + hex(r) + hex(g) + hex(b)
    }

    function choose(text) {
        editColorString = normalized(text)
    }

    function forgetEdit() {
        editColorString = Qt.binding(function() { return root.normalized(root.colorString) })
    }

    function accept() {
        colorString = editColorString
        validated(colorString)
        close()
    }

    width: 640
    height: 720
    onVisibleChanged: {
        if (!visible)
            forgetEdit()
    }

    Column {
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 15

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20

            Rectangle {
                objectName: "colorPreview"
                width: 120
                height: 70
                color: root.editColorString
                border.color: "#808080"
                border.width: 2
            }

            Text {
                objectName: "colorText"
                height: 70
                verticalAlignment: Text.AlignVCenter
                text: root.editColorString
                font.pixelSize: 36
            }
        }

        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 9
            spacing: 8

            Repeater {
                model: root.swatches

                Rectangle {
                    objectName: "swatch" + index
                    width: 56
                    height: 56
                    radius: 6
                    color: modelData
                    border.color: root.normalized(modelData) === root.editColorString ? "#f29400" : "#808080"
                    border.width: root.normalized(modelData) === root.editColorString ? 4 : 1

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.choose(modelData)
                    }
                }
            }
        }

        Repeater {
            model: [
                { name: "Red", label: qsTr("Red") + tr.bind },
                { name: "Green", label: qsTr("Green") + tr.bind },
                { name: "Blue", label: qsTr("Blue") + tr.bind }
            ]

            Row {
                spacing: 20

                Text {
                    width: 140
                    height: 60
                    verticalAlignment: Text.AlignVCenter
                    text: modelData.label
                    font.pixelSize: 28
                }

                ZTHPicker {
                    objectName: "picker" + modelData.name
                    width: 400
                    height: 60
                    min: 0
                    max: 255
                    stepValue: 5
                    initialValue: index === 0 ? root.red : (index === 1 ? root.green : root.blue)
                    onValueChangedByUser: {
                        root.setChannels(index === 0 ? value : root.red, index === 1 ? value : root.green,
                                         index === 2 ? value : root.blue)
                        reset()
                    }
                }
            }
        }
    }

    Row {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20
        height: 60

        ZTButton {
            objectName: "cancelButton"
            width: 220
            height: parent.height
            text: qsTr("Cancel") + tr.bind
            onClicked: root.close()
        }
        ZTButton {
            objectName: "okButton"
            width: 220
            height: parent.height
            text: qsTr("OK") + tr.bind
            onClicked: root.accept()
        }
    }
}
