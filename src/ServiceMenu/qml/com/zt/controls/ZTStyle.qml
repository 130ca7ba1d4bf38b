import QtQuick 2.15

// Colours and pixel sizes shared by every screen; the platform and the technician menu derive their styles.
QtObject {
    property real fontScaleFactor: 1
    property string fontFamily: ""

    property color buttonColor: "#3a6ea5"
    property color buttonCheckedColor: "#f29400"
    property color buttonDisabledColor: "#9a9a9a"
    property color buttonPressedColor: "#25507d"
    property color buttonTextColor: "white"
    property color buttonBorderColor: "#20385a"

    property color lightColor1: "white"
    property color lightColor2: "#e6e6e6"
    property color lightColor3: "white"
    property color darkColor1: "black"
    property color darkColor2: "#333333"
    property color darkColor3: "#666666"
    property color textLightColor1: lightColor1
    property color textLightColor2: lightColor2
    property color textDarkColor1: darkColor1
    property color textDarkColor2: darkColor2
    property color textDarkColor3: darkColor3

    property color okColor: "#2e9e3e"
    property color errorColor: "#d32f2f"
    property color warningColor: "#f29400"
    property color separatorColor: "#b0b0b0"
    property color dialogBackgroundColor: "white"
    property color dialogBorderColor: "#808080"
    property color titleBarColor: "#3a6ea5"

    property int huge1FontPixelSize: Math.round(90 * fontScaleFactor)
    property int huge2FontPixelSize: Math.round(80 * fontScaleFactor)
    property int huge3FontPixelSize: Math.round(70 * fontScaleFactor)
    property int title1FontPixelSize: Math.round(50 * fontScaleFactor)
    property int title2FontPixelSize: Math.round(45 * fontScaleFactor)
    property int title3FontPixelSize: Math.round(40 * fontScaleFactor)
    property int title4FontPixelSize: Math.round(35 * fontScaleFactor)
    property int title5FontPixelSize: Math.round(32 * fontScaleFactor)
    property int body1FontPixelSize: Math.round(30 * fontScaleFactor)
    property int body2FontPixelSize: Math.round(29 * fontScaleFactor)
    property int body3FontPixelSize: Math.round(28 * fontScaleFactor)
    property int body4FontPixelSize: Math.round(27 * fontScaleFactor)
    property int body5FontPixelSize: Math.round(26 * fontScaleFactor)
    property int body6FontPixelSize: Math.round(25 * fontScaleFactor)
    property int body7FontPixelSize: Math.round(24 * fontScaleFactor)
    property int body8FontPixelSize: Math.round(23 * fontScaleFactor)
    property int body9FontPixelSize: Math.round(22 * fontScaleFactor)
    property int body10FontPixelSize: Math.round(21 * fontScaleFactor)
    property int body11FontPixelSize: Math.round(20 * fontScaleFactor)
    property int body12FontPixelSize: Math.round(19 * fontScaleFactor)
    property int body13FontPixelSize: Math.round(18 * fontScaleFactor)
    property int body14FontPixelSize: Math.round(17 * fontScaleFactor)
    property int body15FontPixelSize: Math.round(16 * fontScaleFactor)
    property int body16FontPixelSize: Math.round(14 * fontScaleFactor)
    property int body17FontPixelSize: Math.round(12 * fontScaleFactor)
}
