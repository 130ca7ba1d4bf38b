import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The mixer-unpack timer, in hours (0 switches it off); a save sends it to the actuator board.
ConfigurationView {
    id: root

    readonly property var machineSettings: currentConfig ? currentConfig.machineSettings : null

    objectName: "mixerUnpackSettingsView"
    action: MenuItem.ActionMixerUnpack
    title: qsTr("Mixer Unpack Settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_mixerUnpack.png"

    content: TechnicalPageContent {
        id: page

        function init() {
            unpackTime.initialValue = root.machineSettings ? root.machineSettings.mixerUnpack : 0
            unpackTime.reset()
        }

        modified: unpackTime.modified

        onPageShown: init()
        onPageCompleted: init()
        onSave: {
            logger.qmlEventLogParameter(qsTr("Mixer unpack settings save") + tr.bind)
            var saved = false
            if (root.machineSettings) {
                var previous = root.machineSettings.mixerUnpack
                root.machineSettings.mixerUnpack = unpackTime.value
                saved = root.currentConfig.saveMachineSettings()
                // Refused, the settings keep what is stored and the board is not told.
                if (saved)
                    machine.sendVDBParameter(VirtualDB.VdbMixerUnpackTime)
                else
                    root.machineSettings.mixerUnpack = previous
            }
            guiManager.serviceMenuModule.displaySaveToast(saved)
            // A refused store keeps the page modified.
            if (saved)
                init()
        }
        onDiscard: {
            init()
            guiManager.displayToast(qsTr("Restore data") + tr.bind)
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalPickerWithKeypadRow {
                id: unpackTime

                objectName: "mixerUnpackTime"
                width: parent.width
                label: qsTr("Mixer unpack time") + tr.bind
                description: qsTr("Set timer for mixer unpack, if 0 function is disable") + tr.bind
                keypadTitle: label
                min: 0
                max: 24
                unitText: qsTr("hour") + tr.bind
            }
        }
    }
}
