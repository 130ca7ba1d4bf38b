import QtQuick 2.15
import com.zt 1.0
import "../Components"

// Whether the machine has the vacuum module: stored in the physical machine and sent to the actuator board.
ConfigurationView {
    id: root

    objectName: "vacuumSettingsView"
    action: MenuItem.ActionVacuumSettingsView
    title: qsTr("Vacuum Module") + tr.bind
    subtitle: qsTr("Vacuum Module") + tr.bind
    description: qsTr("Vacuum module settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_cup.png"

    content: TechnicalPageContent {
        id: page

        readonly property var physical: root.currentConfig ? root.currentConfig.physicalMachine : null

        function load() {
            if (!physical)
                return
            vacuumRow.initialValue = physical.hasVacuum
            vacuumRow.reset()
        }

        modified: vacuumRow.modified

        onPageShown: load()
        onPageCompleted: load()
        onDiscard: vacuumRow.reset()
        onSave: {
            if (!physical)
                return
            var previous = physical.hasVacuum
            physical.hasVacuum = vacuumRow.checked
            var saved = root.currentConfig.savePhysicalMachine()
            if (!saved) {
                // The machine keeps what is stored, the row the edit; nothing goes to the board.
                physical.hasVacuum = previous
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            machine.updateVacuumToActuatorBoard()
            guiManager.serviceMenuModule.displaySaveToast(saved)
            load()
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: vacuumRow

                objectName: "enableVacuum"
                width: parent.width
                label: qsTr("Enable Vacuum:") + tr.bind
                description: qsTr("Enable/disable Vacuum module:") + tr.bind
            }
        }
    }
}
