import QtQuick 2.15
import com.zt.dialogs 1.0

// The combo box row with its dialog in the technician style: label and combo text in the first dark colour, the
// combo in the first light colour with a first-dark border, both at the first body size.
ZTComboBoxWithDialogRow {
    id: root

    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null

    labelPixelSize: technicalStyle ? technicalStyle.body1FontPixelSize : 20
    labelColor: technicalStyle ? technicalStyle.darkColor1 : "black"
    comboTextColor: technicalStyle ? technicalStyle.darkColor1 : "black"
    comboBorderColor: technicalStyle ? technicalStyle.darkColor1 : "black"
    comboColor: technicalStyle ? technicalStyle.lightColor1 : "white"
}
