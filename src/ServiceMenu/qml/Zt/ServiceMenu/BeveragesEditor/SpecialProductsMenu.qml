import QtQuick 2.15
import com.zt 1.0

// The "Special Products" menu level of the technician menu; the definitions place it and may add entries below it.
MenuNode {
    action: MenuItem.ActionSettingsSpecialProductsItem
    title: qsTr("Special Products") + tr.bind
}
