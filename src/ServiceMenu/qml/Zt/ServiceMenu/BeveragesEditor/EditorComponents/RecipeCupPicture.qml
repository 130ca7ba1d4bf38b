import QtQuick 2.15

// The cup of the recipe's settings: the steps drawn as bands from the bottom of the cup, each in its step's colour
// and at least a minimum height, labelled with the step's translated description; "CUP TOO SMALL" when the
// recipe's volume exceeds the cup's maximum.
Item {
    id: root

    property QtObject recipe: null
    // The suggested cup's maximum quantity (ml).
    property int maximum: 0
    property bool tooSmall: false
    property bool smallLayout: false
    readonly property int minimumBand: smallLayout ? 20 : 40
    readonly property int thinBand: smallLayout ? 6 : 12
    // The bands as drawn, from the bottom: {y, height, color, label, labelY}.
    readonly property var bands: computeBands()
    readonly property alias tooSmallText: tooSmallText

    // The cup's side at a height h (0 bottom, height top), measured from each side.
    function sideAt(h) {
        var bottom = width * 54 / 200
        var top = width * 24 / 200
        return bottom + (top - bottom) * h / height
    }

    function computeBands() {
        var result = []
        if (!recipe || height <= 0)
            return result
        var steps = recipe.steps
        var total = Math.max(maximum, recipe.volume, 1)
        var bottom = height
        for (var i = 0; i < steps.length; ++i) {
            var step = steps[i]
            var band = Math.max(minimumBand * height / 400, step.volume * height / total)
            band = Math.min(band, bottom)
            var top = bottom - band
            var labelY = top + band / 2
            if (band < thinBand)
                labelY -= 3 * i
            result.push({ "y": top, "height": band, "color": step.color !== "" ? step.color : "#a0a0a0",
                          "label": qsTr(step.description), "labelY": labelY })
            bottom = top
        }
        return result
    }

    onBandsChanged: canvas.requestPaint()
    onWidthChanged: canvas.requestPaint()
    onHeightChanged: canvas.requestPaint()

    Connections {
        target: root.recipe
        ignoreUnknownSignals: true
        function onStepsChanged() { canvas.requestPaint() }
        function onVolumeChanged() { canvas.requestPaint() }
    }

    Canvas {
        id: canvas

        objectName: "recipeCupCanvas"
        anchors.fill: parent
        renderTarget: Canvas.Image
        onPaint: {
            var context = getContext("2d")
            context.reset()
            var w = width
            var h = height
            var cup = function(y) { return root.sideAt(h - y) }
            context.save()
            context.beginPath()
            context.moveTo(cup(h), h)
            context.lineTo(w - cup(h), h)
            context.lineTo(w - cup(0), 0)
            context.lineTo(cup(0), 0)
            context.closePath()
            context.clip()
            for (var i = 0; i < root.bands.length; ++i) {
                var band = root.bands[i]
                context.fillStyle = band.color
                context.fillRect(0, band.y, w, band.height)
            }
            context.restore()
            context.strokeStyle = "#404040"
            context.lineWidth = 3
            context.beginPath()
            context.moveTo(cup(0), 0)
            context.lineTo(cup(h), h)
            context.lineTo(w - cup(h), h)
            context.lineTo(w - cup(0), 0)
            context.stroke()
        }
    }

    Repeater {
        model: root.bands

        Text {
            objectName: "recipeCupBand_" + index
            x: (root.width - width) / 2
            y: modelData.labelY - height / 2
            font.family: "sans-serif"
            font.pixelSize: 16
            text: modelData.label
        }
    }

    Text {
        id: tooSmallText

        objectName: "recipeCupTooSmall"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        visible: root.tooSmall
        color: "red"
        font.bold: true
        font.pixelSize: root.smallLayout ? 13 : 26
        text: qsTr("CUP TOO SMALL") + tr.bind
    }
}
