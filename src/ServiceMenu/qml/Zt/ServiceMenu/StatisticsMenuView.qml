import QtQuick 2.15
import com.zt 1.0
import "GeneralSettings"
import "Components"
import "MachineInformation"

// The statistics menu level: the products' counters, the resets, the EVA-DTS audit, the products' item numbers and
// the EVA-DTS customisation. Opens with a configuration loaded; without one it asks the frame for one.
ConfigurationMenuNode {
    id: node

    objectName: "statisticsMenuView"
    action: MenuItem.ActionStatistics
    title: qsTr("Statistics") + tr.bind
    subtitle: qsTr("EVA DTS and counters") + tr.bind

    StatisticsView {}
    ResetStatisticsView {}
    AuditView {}
    BeverageItemNumbersView {}
    EvadtsCustomizationView {}
}
