import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The maintenance reminder: after how many days or drinks the maintenance warning shows, edited on the technician
// menu's maintenance working copy; the Tossani edition adds the brewer filter's reminder.
ConfigurationView {
    id: root

    readonly property QtObject maintenance: typeof guiManager !== "undefined" && guiManager
                                            && guiManager.serviceMenuModule ? guiManager.serviceMenuModule.maintenance
                                                                            : null

    objectName: "nextMaintenanceView"
    action: MenuItem.ActionNextMaintenance
    title: qsTr("Next Maintenance") + tr.bind
    subtitle: qsTr("Set maintenance warnings parameters") + tr.bind
    description: qsTr("Set maintenance warnings parameters for your coffee machine") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_key2.png"

    content: TechnicalPageContent {
        id: page

        modified: root.maintenance !== null && !root.maintenance.isInitialState

        onSave: {
            logger.qmlEventLogParameter(qsTr("Maintenance settings saved") + tr.bind)
            var saved = root.maintenance !== null && root.maintenance.save()
            machine.updateCleaningTimers(0)
            guiManager.serviceMenuModule.displaySaveToast(saved)
        }
        onDiscard: {
            var loaded = root.maintenance !== null && root.maintenance.load()
            guiManager.serviceMenuModule.displayDiscardToast(loaded)
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                objectName: "maintenanceEnable"
                width: parent.width
                label: qsTr("Enable") + tr.bind
                description: qsTr("Enable/Disable show warning of maintenance") + tr.bind
                checked: root.maintenance !== null && root.maintenance.maintenanceEnable
                onCheckedChangedByUser: {
                    if (root.maintenance)
                        root.maintenance.maintenanceEnable = checked
                    checked = Qt.binding(function() {
                        return root.maintenance !== null && root.maintenance.maintenanceEnable
                    })
                }
            }
            TechnicalPickerWithKeypadRow {
                objectName: "maintenanceDays"
                width: parent.width
                label: qsTr("Term") + tr.bind
                description: qsTr("Set number of days before show warning of maintenance") + tr.bind
                keypadTitle: label
                min: 0
                max: 365
                unitText: qsTr("Days") + tr.bind
                initialValue: root.maintenance ? root.maintenance.numberOfDays : 0
                onValueChangedByUser: {
                    if (root.maintenance)
                        root.maintenance.numberOfDays = value
                    reset()
                }
            }
            TechnicalPickerWithKeypadRow {
                objectName: "maintenanceDrinks"
                width: parent.width
                label: qsTr("Beverages count") + tr.bind
                description: qsTr("Set number of beverages before show warning of maintenance") + tr.bind
                keypadTitle: label
                min: 0
                max: 20000
                stepValue: 100
                unitText: qsTr("Delivery") + tr.bind
                initialValue: root.maintenance ? root.maintenance.numberOfErogations : 0
                onValueChangedByUser: {
                    if (root.maintenance)
                        root.maintenance.numberOfErogations = value
                    reset()
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                visible: machine.isTossani
                color: "#a0a0a0"
            }
            TechnicalCheckBoxRow {
                objectName: "tossaniReminder"
                width: parent.width
                visible: machine.isTossani
                label: qsTr("Enable Tossani Maintenance reminder") + tr.bind
                description: qsTr("Enable/Disable show warning of Espresso tossani brewer filter maintenance") + tr.bind
                checked: root.maintenance !== null && root.maintenance.maintenanceTossaniEnable
                onCheckedChangedByUser: {
                    if (root.maintenance)
                        root.maintenance.maintenanceTossaniEnable = checked
                    checked = Qt.binding(function() {
                        return root.maintenance !== null && root.maintenance.maintenanceTossaniEnable
                    })
                }
            }
        }
    }
}
