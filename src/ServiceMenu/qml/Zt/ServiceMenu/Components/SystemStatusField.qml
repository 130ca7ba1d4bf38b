import QtQuick 2.15

// A header and its content, one under the other; the content wraps unless asked not to.
Column {
    id: root

    property string headerText: ""
    property string contentText: ""
    property bool wrapContent: true
    property int pixelSize: typeof techStyle !== "undefined" && techStyle && techStyle.body1FontPixelSize !== undefined
                            ? techStyle.body1FontPixelSize : 20
    property color textColor: typeof techStyle !== "undefined" && techStyle && techStyle.darkColor1 !== undefined
                              ? techStyle.darkColor1 : "black"

    spacing: 5

    Text {
        objectName: "statusHeader"
        width: root.width
        text: root.headerText
        color: root.textColor
        font.pixelSize: root.pixelSize
        font.bold: true
        elide: Text.ElideRight
    }
    Text {
        objectName: "statusContent"
        width: root.width
        text: root.contentText
        color: root.textColor
        font.pixelSize: root.pixelSize
        wrapMode: root.wrapContent ? Text.Wrap : Text.NoWrap
        elide: root.wrapContent ? Text.ElideNone : Text.ElideRight
    }
}
