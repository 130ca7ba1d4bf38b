import QtQuick 2.15

// A read-only row: label and value text.
ZTRowBase {
    id: root

    property string text: ""

    Text {
        objectName: "rowText"
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignRight
        text: root.text
        font.pixelSize: root.labelPixelSize
        elide: Text.ElideRight
    }
}
