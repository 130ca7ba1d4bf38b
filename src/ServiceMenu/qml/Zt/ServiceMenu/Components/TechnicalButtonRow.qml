import QtQuick 2.15
import com.zt.controls 1.0

// ZTButtonRow in the technician style.
ZTButtonRow {
    id: root

    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null

    labelPixelSize: technicalStyle && technicalStyle.body1FontPixelSize !== undefined ? technicalStyle.body1FontPixelSize : 20
    labelColor: technicalStyle && technicalStyle.darkColor1 !== undefined ? technicalStyle.darkColor1 : "black"
    button.pixelSize: labelPixelSize
    button.textColor: technicalStyle && technicalStyle.buttonTextColor !== undefined ? technicalStyle.buttonTextColor : "white"
    button.normalColor: technicalStyle && technicalStyle.buttonColor !== undefined ? technicalStyle.buttonColor : "#737D8C"
}
