import QtQuick 2.15

// A period: a start and an end date, both today after init(). A start moved past the end takes the end along;
// an end moved before the start takes the start along.
Row {
    id: root

    property alias dayStart: startPicker.day
    property alias monthStart: startPicker.month
    property alias yearStart: startPicker.year
    property alias dayEnd: endPicker.day
    property alias monthEnd: endPicker.month
    property alias yearEnd: endPicker.year
    readonly property alias startPicker: startPicker
    readonly property alias endPicker: endPicker
    property int pixelSize: typeof techStyle !== "undefined" && techStyle && techStyle.body1FontPixelSize !== undefined
                            ? techStyle.body1FontPixelSize : 24
    property color textColor: typeof techStyle !== "undefined" && techStyle && techStyle.darkColor1 !== undefined
                              ? techStyle.darkColor1 : "black"

    // Both dates and their initial values to today.
    function init() {
        var today = new Date()
        for (var picker of [startPicker, endPicker]) {
            picker.initialDay = today.getDate()
            picker.initialMonth = today.getMonth() + 1
            picker.initialYear = today.getFullYear()
            picker.reset()
        }
    }

    function copyDate(from, to) {
        to.day = from.day
        to.month = from.month
        to.year = from.year
    }

    spacing: 20
    Component.onCompleted: init()

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("Start") + tr.bind
        color: root.textColor
        font.pixelSize: root.pixelSize
    }
    DatePicker {
        id: startPicker

        objectName: "startDatePicker"
        enabled: root.enabled
        onDateChangedByUser: {
            if (getDateInt() > endPicker.getDateInt())
                root.copyDate(startPicker, endPicker)
        }
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: qsTr("End") + tr.bind
        color: root.textColor
        font.pixelSize: root.pixelSize
    }
    DatePicker {
        id: endPicker

        objectName: "endDatePicker"
        enabled: root.enabled
        onDateChangedByUser: {
            if (getDateInt() < startPicker.getDateInt())
                root.copyDate(endPicker, startPicker)
        }
    }
}
