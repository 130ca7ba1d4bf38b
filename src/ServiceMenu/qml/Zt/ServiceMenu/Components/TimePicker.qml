import QtQuick 2.15
import com.zt.dialogs 1.0

// A time shown as hour, separator and two-digit minute (and second when showSecond), with an edit icon that opens
// the time dialog on it; the dialog's OK copies the values back. modified is the dialog's.
Item {
    id: root

    property int hour: 0
    property int minute: 0
    property int second: 0
    property int initialHour: 0
    property int initialMinute: 0
    property int initialSecond: 0
    property bool isLocked: false
    property bool showSecond: false
    // Whether the dialog edits the seconds too.
    property bool modifySecond: false
    property string textSeparator: ":"
    readonly property bool modified: dialog.modified
    readonly property alias dialog: dialog
    property int pixelSize: typeof techStyle !== "undefined" && techStyle && techStyle.body1FontPixelSize !== undefined
                            ? techStyle.body1FontPixelSize : 24
    property color textColor: typeof techStyle !== "undefined" && techStyle && techStyle.darkColor1 !== undefined
                              ? techStyle.darkColor1 : "black"

    // Resets the dialog; the page sets the shown time itself.
    signal reset()
    // The dialog's OK changed the time.
    signal timeChangedByUser()

    function twoDigits(value) {
        return value < 10 ? "0" + value : "" + value
    }

    function openDialog() {
        if (isLocked || !enabled)
            return
        dialog.hour = hour
        dialog.minute = minute
        dialog.second = second
        dialog.show()
    }

    implicitWidth: timeText.implicitWidth + (editIcon.visible ? editIcon.width + 10 : 0) + 20
    implicitHeight: 60

    onReset: dialog.reset()
    onHourChanged: dialog.hour = hour
    onMinuteChanged: dialog.minute = minute
    onSecondChanged: dialog.second = second
    onVisibleChanged: {
        if (!visible)
            dialog.close()
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 10
        spacing: 10

        Text {
            id: timeText

            objectName: "timeText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.hour + root.textSeparator + root.twoDigits(root.minute)
                  + (root.showSecond ? root.textSeparator + root.twoDigits(root.second) : "")
            color: root.textColor
            font.pixelSize: root.pixelSize
            opacity: root.enabled ? 1 : 0.5
        }

        Image {
            id: editIcon

            objectName: "editIcon"
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            visible: root.enabled && !root.isLocked
            source: "qrc:/Zt/ServiceMenu/edit_icon.png"
            fillMode: Image.PreserveAspectFit

            MouseArea {
                anchors.fill: parent
                anchors.margins: -10
                onClicked: root.openDialog()
            }
        }
    }

    ZTTimePickerDialog {
        id: dialog

        objectName: "timePickerDialog"
        initialHour: root.initialHour
        initialMinute: root.initialMinute
        initialSecond: root.initialSecond
        showSecond: root.modifySecond
        onValidate: {
            root.hour = hour
            root.minute = minute
            root.second = second
            root.timeChangedByUser()
        }
    }
}
