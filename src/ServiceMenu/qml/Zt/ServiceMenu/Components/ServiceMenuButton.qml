import QtQuick 2.15
import com.zt.controls 1.0

// An entry button of the technician menu: its title, a subtitle and, at the centre bottom, a small label (the
// entry's hierarchy index in the navigation column). The subtitle stands at the top and the label at the bottom;
// the title is centred between them. The implicit height holds the three lines.
ZTButtonMore {
    id: root

    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null
    property string subtitle: ""
    property string bottomLabel: ""
    property bool showBottomLabel: bottomLabel !== ""
    property alias subtitleItem: subtitleText
    property alias bottomLabelItem: bottomText
    readonly property real topMargin: 4
    readonly property real bottomMargin: 2
    readonly property bool hasSubtitle: subtitle !== ""
    // The heights the subtitle and the bottom label take from the button's top and bottom.
    readonly property real topReserved: hasSubtitle ? topMargin + subtitleText.height : 0
    readonly property real bottomReserved: showBottomLabel ? bottomMargin + bottomText.height : 0

    normalColor: technicalStyle && technicalStyle.buttonColor !== undefined ? technicalStyle.buttonColor : "#737D8C"
    checkedColor: technicalStyle && technicalStyle.buttonCheckedColor !== undefined
                  ? technicalStyle.buttonCheckedColor : "#5C636D"
    disabledColor: technicalStyle && technicalStyle.buttonDisabledColor !== undefined
                   ? technicalStyle.buttonDisabledColor : "#A0A0A0"
    pressedColor: Qt.darker(normalColor, 1.2)
    textColor: technicalStyle && technicalStyle.buttonTextColor !== undefined ? technicalStyle.buttonTextColor : "white"
    pixelSize: technicalStyle && technicalStyle.body1FontPixelSize !== undefined ? technicalStyle.body1FontPixelSize : 20

    implicitHeight: Math.max(60, topMargin + (hasSubtitle ? subtitleText.height : 0) + label.implicitHeight
                                 + (showBottomLabel ? bottomText.height : 0) + bottomMargin)
    contentVerticalOffset: (topReserved - bottomReserved) / 2
    // A long title takes a smaller text rather than losing its end.
    label.fontSizeMode: Text.HorizontalFit
    label.minimumPixelSize: Math.max(10, Math.round(pixelSize * 0.6))
    // The icon stays within the title's band.
    icon.height: Math.min(icon.sourceSize.height,
                          Math.max(label.implicitHeight, height - topReserved - bottomReserved - topMargin))

    Text {
        id: subtitleText

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.leftMargin: root.topMargin
        anchors.rightMargin: root.topMargin
        anchors.topMargin: root.topMargin
        visible: root.hasSubtitle
        text: root.subtitle
        color: root.textColor
        font.pixelSize: Math.max(10, root.pixelSize * 0.6)
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
    }

    Text {
        id: bottomText

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.bottomMargin
        visible: root.showBottomLabel
        text: root.bottomLabel
        color: "#E0E0E0"
        font.pixelSize: Math.max(10, root.pixelSize * 0.6)
    }
}
