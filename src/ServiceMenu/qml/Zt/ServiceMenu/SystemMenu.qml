import QtQuick 2.15
import com.zt 1.0

// The "System" menu level of the technician menu; the definitions place it and the pages below it.
MenuNode {
    action: MenuTree.ActionSystem
    title: qsTr("System") + tr.bind
    subtitle: qsTr("generic SW system settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_option.png"
}
