import QtQuick 2.15
import com.zt.controls 1.0

// A text field in the technician style: border darkColor3, background lightColor1, text darkColor1.
ZTTextField {
    id: root

    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null
    readonly property color borderColor: technicalStyle && technicalStyle.darkColor3 !== undefined
                                         ? technicalStyle.darkColor3 : "#808080"
    readonly property color backgroundColor: technicalStyle && technicalStyle.lightColor1 !== undefined
                                             ? technicalStyle.lightColor1 : "white"
    readonly property color textColor: technicalStyle && technicalStyle.darkColor1 !== undefined
                                       ? technicalStyle.darkColor1 : "black"

    pixelSize: technicalStyle && technicalStyle.body1FontPixelSize !== undefined ? technicalStyle.body1FontPixelSize : 20
    textInput.color: textColor

    // The field's frame is its first child; a read-only field keeps its grey.
    Component.onCompleted: {
        var frame = root.children[0]
        frame.objectName = "textFieldFrame"
        frame.border.color = Qt.binding(function() { return root.borderColor })
        frame.color = Qt.binding(function() { return root.readOnly ? "#eeeeee" : root.backgroundColor })
    }
}
