import QtQuick 2.15

// The machine's active failures, one line each: the translated name and the last activation ("dd/MM/yy hh:mm").
// Hidden failures stay out.
Column {
    id: root

    readonly property var failures: typeof machine !== "undefined" && machine ? machine.activeFailuresList : null
    // The failures shown.
    readonly property int shownCount: {
        var count = 0
        if (!failures)
            return 0
        for (var i = 0; i < failures.length; ++i) {
            if (failures[i] && !failures[i].isHidden)
                ++count
        }
        return count
    }
    readonly property bool showJumpToFailureView: shownCount > 0
    property int pixelSize: typeof techStyle !== "undefined" && techStyle && techStyle.body1FontPixelSize !== undefined
                            ? techStyle.body1FontPixelSize : 20
    property color textColor: typeof techStyle !== "undefined" && techStyle && techStyle.darkColor1 !== undefined
                              ? techStyle.darkColor1 : "black"

    spacing: 5

    Repeater {
        model: root.failures

        Text {
            objectName: "failureLine" + index
            width: root.width
            visible: !modelData.isHidden
            text: modelData.translatedName + tr.bind + "  " + Qt.formatDateTime(modelData.lastFailureTime, "dd/MM/yy hh:mm")
            color: root.textColor
            font.pixelSize: root.pixelSize
            wrapMode: Text.Wrap
        }
    }
}
