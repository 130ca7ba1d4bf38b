import QtQuick 2.15
import com.zt.controls 1.0

// A text field in the technician style.
ZTTextField {
    id: root

    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null

    pixelSize: technicalStyle && technicalStyle.body1FontPixelSize !== undefined ? technicalStyle.body1FontPixelSize : 20
}
