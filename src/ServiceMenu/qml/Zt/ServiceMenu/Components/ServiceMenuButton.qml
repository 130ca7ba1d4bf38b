import QtQuick 2.15
import com.zt.controls 1.0

// An entry button of the technician menu: its title, a subtitle and, at the centre bottom, a small label (the
// entry's hierarchy index in the navigation column).
ZTButtonMore {
    id: root

    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null
    property string subtitle: ""
    property string bottomLabel: ""
    property bool showBottomLabel: bottomLabel !== ""
    property alias subtitleItem: subtitleText
    property alias bottomLabelItem: bottomText

    normalColor: technicalStyle && technicalStyle.buttonColor !== undefined ? technicalStyle.buttonColor : "#737D8C"
    checkedColor: technicalStyle && technicalStyle.buttonCheckedColor !== undefined
                  ? technicalStyle.buttonCheckedColor : "#5C636D"
    disabledColor: technicalStyle && technicalStyle.buttonDisabledColor !== undefined
                   ? technicalStyle.buttonDisabledColor : "#A0A0A0"
    pressedColor: Qt.darker(normalColor, 1.2)
    textColor: technicalStyle && technicalStyle.buttonTextColor !== undefined ? technicalStyle.buttonTextColor : "white"
    pixelSize: technicalStyle && technicalStyle.body1FontPixelSize !== undefined ? technicalStyle.body1FontPixelSize : 20

    Text {
        id: subtitleText

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 4
        visible: root.subtitle !== ""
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
        anchors.bottomMargin: 2
        visible: root.showBottomLabel
        text: root.bottomLabel
        color: "#E0E0E0"
        font.pixelSize: Math.max(10, root.pixelSize * 0.6)
    }
}
