import QtQuick 2.15
import com.zt 1.0
import "../GeneralSettings"

// The daily actions of the routine visit: cleaning, canister filling, the change giver's tubes and the solid
// waste. Opening it without a configuration asks for one.
ConfigurationMenuNode {
    objectName: "dailyActionMenu"
    action: MenuItem.ActionDailyAction
    title: qsTr("Daily Action") + tr.bind
    subtitle: qsTr("Cleaning, Filling, Reset levels") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_cleaning.png"
}
