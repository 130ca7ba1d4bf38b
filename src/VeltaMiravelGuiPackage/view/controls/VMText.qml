import QtQuick 2.15

// Text of the customer screens: Open Sans, a fixed line height, centred and wrapped.
Text {
    font.family: "Open Sans"
    lineHeightMode: Text.FixedHeight
    lineHeight: Math.round(font.pixelSize * 1.25)
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.WordWrap
}
