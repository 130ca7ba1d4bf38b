import QtQuick 2.15
import com.zt 1.0
import "../Components"

// Whether the multicup unit uses its own cup sensor, and then whether its failures block the machine; without the
// sensor they always do.
MulticupView {
    id: root

    objectName: "multicupOwnCupSensorView"
    action: MenuItem.ActionMulticupOwnCupSensorManagementView
    title: qsTr("Multicup Own Cup Sensor") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property var manager: root.manager

        function load() {
            if (!manager)
                return
            sensorRow.initialValue = manager.useCupSensor
            sensorRow.reset()
            blockRow.initialValue = manager.blockOnMulticupFailure
            blockRow.reset()
        }

        modified: sensorRow.modified || blockRow.modified

        onPageShown: load()
        onPageCompleted: load()
        onDiscard: {
            sensorRow.reset()
            blockRow.reset()
        }
        onSave: {
            if (!manager)
                return
            manager.useCupSensor = sensorRow.checked
            manager.blockOnMulticupFailure = sensorRow.checked ? blockRow.checked : true
            guiManager.serviceMenuModule.displaySaveToast(manager.saveOwnCupSettings())
            load()
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: sensorRow

                objectName: "useCupSensor"
                width: parent.width
                label: qsTr("Use cup sensor") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: blockRow

                objectName: "blockOnMulticupFailure"
                width: parent.width
                enabled: sensorRow.checked
                label: qsTr("Block machine on multicup failures") + tr.bind
            }
        }
    }
}
