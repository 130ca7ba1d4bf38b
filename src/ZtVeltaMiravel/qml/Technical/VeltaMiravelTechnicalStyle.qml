import QtQuick 2.15
import com.zt.controls 1.0

// The technician menu's style of this family: the shared style with the family's button colours and larger fonts.
ZTStyle {
    buttonColor: "#737D8C"
    buttonCheckedColor: "#5C636D"
    buttonDisabledColor: "#A0A0A0"
    fontScaleFactor: 1.5
}
