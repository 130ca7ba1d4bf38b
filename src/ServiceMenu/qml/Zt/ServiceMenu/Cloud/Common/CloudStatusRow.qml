import QtQuick 2.15
import com.zt.controls 1.0

// A read-only row whose value is shown in a status colour.
ZTRowBase {
    id: root

    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null
    readonly property color neutralColor: technicalStyle && technicalStyle.darkColor1 !== undefined
                                          ? technicalStyle.darkColor1 : "black"
    property string text: ""
    property color textColor: neutralColor

    labelPixelSize: technicalStyle && technicalStyle.body1FontPixelSize !== undefined ? technicalStyle.body1FontPixelSize : 20
    labelColor: neutralColor

    Text {
        objectName: "rowText"
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignRight
        text: root.text
        color: root.textColor
        font.pixelSize: root.labelPixelSize
        elide: Text.ElideRight
    }
}
