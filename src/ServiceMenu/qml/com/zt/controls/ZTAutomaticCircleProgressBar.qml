import QtQuick 2.15

// A ring that fills itself once per duration while running (endless when loops is Animation.Infinite).
Item {
    id: root

    property int duration: 15000
    property int loops: Animation.Infinite
    property bool running: false
    property real progress: 0
    property color color: "#3a6ea5"
    property color backgroundColor: "transparent"
    property int borderWidth: 20
    readonly property real angle: progress * 360

    signal finished()

    function start() {
        progress = 0
        animation.restart()
    }

    function stop() {
        animation.stop()
    }

    implicitWidth: 200
    implicitHeight: 200

    onProgressChanged: canvas.requestPaint()
    onRunningChanged: running ? start() : stop()

    NumberAnimation {
        id: animation

        target: root
        property: "progress"
        from: 0
        to: 1
        duration: root.duration
        loops: root.loops
        onFinished: root.finished()
    }

    Canvas {
        id: canvas

        anchors.fill: parent
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            var r = Math.min(width, height) / 2 - root.borderWidth / 2
            ctx.lineWidth = root.borderWidth
            ctx.strokeStyle = root.backgroundColor
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
            ctx.stroke()
            ctx.strokeStyle = root.color
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + root.progress * 2 * Math.PI)
            ctx.stroke()
        }
    }
}
