import QtQuick 2.15

// A drawing surface: every finger (or the mouse) draws its own stroke while it moves; clear() wipes them.
// strokes holds each stroke's points ({ x, y } in the item's coordinates).
Item {
    id: root

    property color lineColor: "black"
    property real lineWidth: 6
    property color backgroundColor: "white"
    property int maximumTouchPoints: 10
    property var strokes: []
    readonly property int strokeCount: strokes.length
    // Stroke index of each touch point in contact, by point id.
    property var openStrokes: ({})

    signal strokeStarted(int index)
    signal strokeFinished(int index)

    function clear() {
        strokes = []
        openStrokes = {}
        canvas.requestPaint()
    }

    function addPoint(index, x, y) {
        strokes[index].push({ x: x, y: y })
    }

    implicitWidth: 600
    implicitHeight: 400

    Rectangle {
        anchors.fill: parent
        color: root.backgroundColor
    }

    Canvas {
        id: canvas

        objectName: "drawCanvas"
        anchors.fill: parent
        onPaint: {
            var context = getContext("2d")
            context.clearRect(0, 0, width, height)
            context.strokeStyle = root.lineColor
            context.fillStyle = root.lineColor
            context.lineWidth = root.lineWidth
            context.lineCap = "round"
            context.lineJoin = "round"
            for (var i = 0; i < root.strokes.length; ++i) {
                var points = root.strokes[i]
                if (points.length === 1) {
                    context.beginPath()
                    context.arc(points[0].x, points[0].y, root.lineWidth / 2, 0, 2 * Math.PI)
                    context.fill()
                    continue
                }
                context.beginPath()
                context.moveTo(points[0].x, points[0].y)
                for (var j = 1; j < points.length; ++j)
                    context.lineTo(points[j].x, points[j].y)
                context.stroke()
            }
        }
    }

    MultiPointTouchArea {
        id: touchArea

        objectName: "drawArea"
        anchors.fill: parent
        maximumTouchPoints: root.maximumTouchPoints
        onPressed: {
            var strokes = root.strokes.slice()
            var open = root.openStrokes
            for (var i = 0; i < touchPoints.length; ++i) {
                var point = touchPoints[i]
                open[point.pointId] = strokes.length
                strokes.push([{ x: point.x, y: point.y }])
            }
            root.openStrokes = open
            root.strokes = strokes
            for (var k = strokes.length - touchPoints.length; k < strokes.length; ++k)
                root.strokeStarted(k)
            canvas.requestPaint()
        }
        onUpdated: {
            for (var i = 0; i < touchPoints.length; ++i) {
                var point = touchPoints[i]
                var index = root.openStrokes[point.pointId]
                if (index !== undefined)
                    root.addPoint(index, point.x, point.y)
            }
            canvas.requestPaint()
        }
        onReleased: {
            var open = root.openStrokes
            for (var i = 0; i < touchPoints.length; ++i) {
                var point = touchPoints[i]
                var index = open[point.pointId]
                if (index === undefined)
                    continue
                var last = root.strokes[index][root.strokes[index].length - 1]
                if (last.x !== point.x || last.y !== point.y)
                    root.addPoint(index, point.x, point.y)
                delete open[point.pointId]
                root.strokeFinished(index)
            }
            root.openStrokes = open
            canvas.requestPaint()
        }
        onCanceled: {
            var open = root.openStrokes
            for (var i = 0; i < touchPoints.length; ++i)
                delete open[touchPoints[i].pointId]
            root.openStrokes = open
        }
    }
}
