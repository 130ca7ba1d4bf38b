import QtQuick 2.15

// One text of a list at a time: a pause, a scroll left by the part that does not fit (or a pause when it fits),
// another pause, then the next text, forever.
Item {
    id: label

    property var texts: []
    property alias color: line.color
    property alias font: line.font
    property int index: 0
    readonly property alias currentText: line.text
    readonly property real overflow: Math.max(0, line.implicitWidth - width)
    readonly property int pauseDuration: 1500
    readonly property int fittingDuration: 1000
    // Pixels per millisecond.
    readonly property real scrollSpeed: 0.02

    function rebuild() {
        cycle.stop()
        index = 0
        show()
    }

    function show() {
        line.x = 0
        line.text = texts.length > 0 ? texts[index % texts.length] : ""
        if (texts.length > 0 && visible)
            cycle.restart()
    }

    function next() {
        if (texts.length === 0)
            return
        index = (index + 1) % texts.length
        show()
    }

    height: 26
    clip: true

    onTextsChanged: rebuild()
    onVisibleChanged: {
        if (visible)
            show()
        else
            cycle.stop()
    }

    Text {
        id: line

        objectName: "sequentialLabelText"
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        font.family: "Open Sans"
        font.pixelSize: 20
        color: "white"
    }

    SequentialAnimation {
        id: cycle

        PauseAnimation { duration: label.pauseDuration }
        NumberAnimation {
            target: line
            property: "x"
            from: 0
            to: -label.overflow
            duration: label.overflow > 0 ? label.overflow / label.scrollSpeed : label.fittingDuration
        }
        PauseAnimation { duration: label.pauseDuration }
        onFinished: Qt.callLater(label.next)
    }
}
