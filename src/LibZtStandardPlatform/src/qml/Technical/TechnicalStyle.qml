import QtQuick 2.15
import com.zt.controls 1.0

// The technician menu's style.
ZTStyle {
    buttonColor: "#737D8C"
    buttonCheckedColor: "#5C636D"
    buttonDisabledColor: "#A0A0A0"

    huge1FontPixelSize: 50
    huge2FontPixelSize: 40
    huge3FontPixelSize: 50
    title1FontPixelSize: 30
    title2FontPixelSize: 26
    title3FontPixelSize: 22
    body1FontPixelSize: 20
    body2FontPixelSize: 18
    body3FontPixelSize: 16
    body4FontPixelSize: 15
    body5FontPixelSize: 14
    body6FontPixelSize: 12
}
