import QtQuick 2.15
import com.zt.dialogs 1.0

// A date shown as dd/MM/yyyy with an edit icon; a tap opens the date dialog on it, whose OK copies day, month
// and year back. modified is the dialog's (the date against the initial one).
Item {
    id: root

    property int initialDay: 1
    property int initialMonth: 1
    property int initialYear: 2015
    property int day: initialDay
    property int month: initialMonth
    property int year: initialYear
    property int minYear: 2015
    property int maxYear: 2035
    property bool isInit: false
    property string textSeparator: "/"
    readonly property bool modified: dialog.modified
    readonly property alias dialog: dialog
    property int pixelSize: typeof techStyle !== "undefined" && techStyle && techStyle.body1FontPixelSize !== undefined
                            ? techStyle.body1FontPixelSize : 24
    property color textColor: typeof techStyle !== "undefined" && techStyle && techStyle.darkColor1 !== undefined
                              ? techStyle.darkColor1 : "black"

    // Back to the initial date, in the dialog too.
    signal reset()
    // The dialog's OK changed the date (all three values copied).
    signal dateChangedByUser()

    function twoDigits(value) {
        return value < 10 ? "0" + value : "" + value
    }

    function getDateInt() {
        return day + month * 100 + year * 10000
    }

    function openDialog() {
        if (!enabled)
            return
        dialog.day = day
        dialog.month = month
        dialog.year = year
        dialog.show()
    }

    implicitWidth: dateText.implicitWidth + (editIcon.visible ? editIcon.width + 10 : 0) + 20
    implicitHeight: 60

    onReset: {
        dialog.reset()
        day = Qt.binding(function() { return root.initialDay })
        month = Qt.binding(function() { return root.initialMonth })
        year = Qt.binding(function() { return root.initialYear })
    }
    // The dialog's values follow the shown date, so that its modified compares the date on show.
    onDayChanged: dialog.day = day
    onMonthChanged: dialog.month = month
    onYearChanged: dialog.year = year
    onVisibleChanged: {
        if (!visible)
            dialog.close()
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        x: 10
        spacing: 10

        Text {
            id: dateText

            objectName: "dateText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.twoDigits(root.day) + root.textSeparator + root.twoDigits(root.month) + root.textSeparator
                  + root.year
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
            visible: root.enabled
            source: "qrc:/Zt/ServiceMenu/edit_icon.png"
            fillMode: Image.PreserveAspectFit
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.openDialog()
    }

    ZTDatePickerDialog {
        id: dialog

        objectName: "datePickerDialog"
        initialDay: root.initialDay
        initialMonth: root.initialMonth
        initialYear: root.initialYear
        minYear: root.minYear
        maxYear: root.maxYear
        onValidate: {
            root.day = day
            root.month = month
            root.year = year
            root.dateChangedByUser()
        }
    }
}
