import QtQuick 2.15
import com.zt.controls 1.0

// A date chooser: day, month and year start at the initial values; the pickers edit a copy that OK hands
// back through validate (and keeps in day, month and year), and that closing the dialog forgets.
ZTDialogBase {
    id: root

    property int initialDay: 1
    property int initialMonth: 1
    property int initialYear: 2015
    property int minYear: 2015
    property int maxYear: 2035
    property int day: initialDay
    property int month: initialMonth
    property int year: initialYear
    // The date being edited while the dialog shows.
    property int editDay: day
    property int editMonth: month
    property int editYear: year
    readonly property bool modified: day !== initialDay || month !== initialMonth || year !== initialYear

    signal validate(int day, int month, int year)

    function daysInMonth(month, year) {
        return new Date(year, month, 0).getDate()
    }

    function setDate(newDay, newMonth, newYear) {
        editYear = Math.min(Math.max(newYear, minYear), maxYear)
        editMonth = Math.min(Math.max(newMonth, 1), 12)
        editDay = Math.min(Math.max(newDay, 1), daysInMonth(editMonth, editYear))
    }

    function reset() {
        day = Qt.binding(function() { return root.initialDay })
        month = Qt.binding(function() { return root.initialMonth })
        year = Qt.binding(function() { return root.initialYear })
        forgetEdit()
    }

    function forgetEdit() {
        editDay = Qt.binding(function() { return root.day })
        editMonth = Qt.binding(function() { return root.month })
        editYear = Qt.binding(function() { return root.year })
    }

    function accept() {
        day = editDay
        month = editMonth
        year = editYear
        validate(day, month, year)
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
            objectName: "dateText"
            anchors.horizontalCenter: parent.horizontalCenter
            text: ("0" + root.editDay).slice(-2) + "/" + ("0" + root.editMonth).slice(-2) + "/" + root.editYear
            font.pixelSize: 40
        }

        Repeater {
            model: [
                { name: "Day", label: qsTr("Day") + tr.bind },
                { name: "Month", label: qsTr("Month") + tr.bind },
                { name: "Year", label: qsTr("Year") + tr.bind }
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
                    width: 340
                    height: 60
                    min: modelData.name === "Year" ? root.minYear : 1
                    max: modelData.name === "Year" ? root.maxYear
                                                   : (modelData.name === "Month" ? 12
                                                                                : root.daysInMonth(root.editMonth,
                                                                                                   root.editYear))
                    initialValue: modelData.name === "Day" ? root.editDay
                                                           : (modelData.name === "Month" ? root.editMonth : root.editYear)
                    onValueChangedByUser: {
                        if (modelData.name === "Day")
                            root.setDate(value, root.editMonth, root.editYear)
                        else if (modelData.name === "Month")
                            root.setDate(root.editDay, value, root.editYear)
                        else
                            root.setDate(root.editDay, root.editMonth, value)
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
