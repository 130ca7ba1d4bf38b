import QtQuick 2.15
import com.zt.controls 1.0

// A time chooser: hour, minute and second (shown when showSecond) start at the initial values; the pickers
// edit a copy that OK hands back through validate (and keeps in hour, minute and second), and that closing
// the dialog forgets.
ZTDialogBase {
    id: root

    property int initialHour: 0
    property int initialMinute: 0
    property int initialSecond: 0
    property bool showSecond: false
    property int hour: initialHour
    property int minute: initialMinute
    property int second: initialSecond
    // The time being edited while the dialog shows.
    property int editHour: hour
    property int editMinute: minute
    property int editSecond: second
    readonly property bool modified: hour !== initialHour || minute !== initialMinute || second !== initialSecond

    signal validate(int hour, int minute, int second)

    function setTime(newHour, newMinute, newSecond) {
        editHour = Math.min(Math.max(newHour, 0), 23)
        editMinute = Math.min(Math.max(newMinute, 0), 59)
        editSecond = Math.min(Math.max(newSecond, 0), 59)
    }

    function reset() {
        hour = Qt.binding(function() { return root.initialHour })
        minute = Qt.binding(function() { return root.initialMinute })
        second = Qt.binding(function() { return root.initialSecond })
        forgetEdit()
    }

    function forgetEdit() {
        editHour = Qt.binding(function() { return root.hour })
        editMinute = Qt.binding(function() { return root.minute })
        editSecond = Qt.binding(function() { return root.second })
    }

    function accept() {
        hour = editHour
        minute = editMinute
        second = editSecond
        validate(hour, minute, second)
        close()
    }

    width: 560
    height: 520
    onVisibleChanged: {
        if (!visible)
            forgetEdit()
    }

    Column {
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20

        Text {
            objectName: "timeText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: ("0" + root.editHour).slice(-2) + ":" + ("0" + root.editMinute).slice(-2)
                  + (root.showSecond ? ":" + ("0" + root.editSecond).slice(-2) : "")
            font.pixelSize: 40
        }

        Repeater {
            model: [
                { name: "Hour", label: qsTr("Hour") + tr.bind },
                { name: "Minute", label: qsTr("Minute") + tr.bind },
                { name: "Second", label: qsTr("Second") + tr.bind }
            ]

            Row {
                spacing: 20
                visible: modelData.name !== "Second" || root.showSecond

                Text {
                    width: 140
                    height: 60
                    verticalAlignment: Text.AlignVCenter
                    text: modelData.label
                    font.pixelSize: 28
                }

                ZTHPicker {
                    objectName: "picker" + modelData.name
                    width: 340
                    height: 60
                    min: 0
                    max: modelData.name === "Hour" ? 23 : 59
                    initialValue: modelData.name === "Hour" ? root.editHour
                                                            : (modelData.name === "Minute" ? root.editMinute
                                                                                           : root.editSecond)
                    onValueChangedByUser: {
                        if (modelData.name === "Hour")
                            root.setTime(value, root.editMinute, root.editSecond)
                        else if (modelData.name === "Minute")
                            root.setTime(root.editHour, value, root.editSecond)
                        else
                            root.setTime(root.editHour, root.editMinute, value)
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
