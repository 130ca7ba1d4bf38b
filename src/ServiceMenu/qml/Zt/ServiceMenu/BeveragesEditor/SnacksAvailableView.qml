import QtQuick 2.15
import com.zt 1.0

// Every snack, displayed or displayable.
BaseSnacksView {
    objectName: "snacksAvailableView"
    action: MenuItem.ActionSettingsSnacksAvailableItem
    title: qsTr("Available snacks") + tr.bind
    subtitle: qsTr("Displayed and usable") + tr.bind
    description: qsTr("Valid snacks displayed or displayable with current configuration settings") + tr.bind
}
