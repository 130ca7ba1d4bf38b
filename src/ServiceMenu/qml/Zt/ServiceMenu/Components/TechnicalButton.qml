import QtQuick 2.15
import com.zt.controls 1.0

// A button in the technician style.
ZTButton {
    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null

    normalColor: technicalStyle && technicalStyle.buttonColor !== undefined ? technicalStyle.buttonColor : "#737D8C"
    checkedColor: technicalStyle && technicalStyle.buttonCheckedColor !== undefined
                  ? technicalStyle.buttonCheckedColor : "#5C636D"
    disabledColor: technicalStyle && technicalStyle.buttonDisabledColor !== undefined
                   ? technicalStyle.buttonDisabledColor : "#A0A0A0"
    pressedColor: Qt.darker(normalColor, 1.2)
    textColor: technicalStyle && technicalStyle.buttonTextColor !== undefined ? technicalStyle.buttonTextColor : "white"
    pixelSize: technicalStyle && technicalStyle.body1FontPixelSize !== undefined ? technicalStyle.body1FontPixelSize : 20
}
