import QtQuick 2.15
import com.zt.controls 1.0

// ZTPickerWithKeypadRow in the technician style.
ZTPickerWithKeypadRow {
    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null

    labelPixelSize: technicalStyle && technicalStyle.body1FontPixelSize !== undefined ? technicalStyle.body1FontPixelSize : 20
    labelColor: technicalStyle && technicalStyle.darkColor1 !== undefined ? technicalStyle.darkColor1 : "black"
}
