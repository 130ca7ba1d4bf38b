import QtQuick 2.15
import com.zt.controls 1.0

// A date shown as dd/MM/yyyy; a tap opens three pickers whose Ok copies day, month and year back.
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
    readonly property bool modified: day !== initialDay || month !== initialMonth || year !== initialYear
    property alias editorVisible: editor.visible

    signal reset()

    function twoDigits(value) {
        return value < 10 ? "0" + value : "" + value
    }

    function getDateInt() {
        return day + month * 100 + year * 10000
    }

    function openEditor() {
        if (!enabled)
            return
        dayPicker.value = day
        monthPicker.value = month
        yearPicker.value = year
        editor.visible = true
    }

    implicitWidth: 260
    implicitHeight: 60

    onReset: {
        day = initialDay
        month = initialMonth
        year = initialYear
        editor.visible = false
    }
    onVisibleChanged: {
        if (!visible)
            editor.visible = false
    }

    Rectangle {
        anchors.fill: parent
        radius: 4
        border.color: "#808080"
        opacity: root.enabled ? 1 : 0.5

        Text {
            objectName: "datePickerText"
            anchors.centerIn: parent
            text: root.twoDigits(root.day) + root.textSeparator + root.twoDigits(root.month) + root.textSeparator
                  + root.year
            font.pixelSize: 24
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.openEditor()
    }

    Rectangle {
        id: editor

        objectName: "datePickerEditor"
        z: 1000
        anchors.top: parent.bottom
        width: Math.max(parent.width, pickers.width + 20)
        height: pickers.height + okButton.height + 30
        visible: false
        border.color: "#808080"

        Row {
            id: pickers

            x: 10
            y: 10
            spacing: 10

            ZTHPicker { id: dayPicker; objectName: "dayPicker"; min: 1; max: 31; stepValue: 1 }
            ZTHPicker { id: monthPicker; objectName: "monthPicker"; min: 1; max: 12; stepValue: 1 }
            ZTHPicker { id: yearPicker; objectName: "yearPicker"; min: root.minYear; max: root.maxYear; stepValue: 1 }
        }

        ZTButton {
            id: okButton

            objectName: "datePickerOk"
            anchors.top: pickers.bottom
            anchors.topMargin: 10
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Ok"
            onClicked: {
                root.day = dayPicker.value
                root.month = monthPicker.value
                root.year = yearPicker.value
                editor.visible = false
            }
        }
    }
}
