import QtQuick 2.15
import com.zt 1.0
import "Components"

// How the fan works: always on or only while dispensing (then for a time after each dispensing, in minutes, stored
// in seconds), and whether the CPU fan is managed. Save stores the settings and sends them to the actuator board.
InputOutputSettingsView {
    id: root

    objectName: "fanSettings"
    action: MenuItem.ActionFanSettings
    title: qsTr("Fan Settings") + tr.bind
    subtitle: qsTr("Fan working mode") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_fan.png"

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var settings: root.machineSettings
            // The model's fan features, read when the page is shown.
            property bool cpuFanSupport: false
            property bool durationSupport: false

            function init() {
                if (!settings)
                    return
                cpuFanSupport = root.hardware !== null && root.hardware.hasCpuFanSupport === true
                durationSupport = root.hardware !== null && root.hardware.hasFanDurationAfterErogation === true
                alwaysOn.initialValue = settings.fanAlwaysOn
                cpuFan.initialValue = settings.isCPUFanManagementOn
                duration.initialValue = Math.round(settings.fanDuration / 60)
                alwaysOn.reset()
                cpuFan.reset()
                duration.reset()
            }

            function saveAll() {
                root.logEvent(qsTr("Fan settings save") + tr.bind)
                settings.fanAlwaysOn = alwaysOn.checked
                settings.isCPUFanManagementOn = cpuFan.checked
                // Stored even while hidden.
                settings.fanDuration = Math.round(duration.value) * 60
                var saved = root.configuration.saveMachineSettings()
                if (root.erogationManager)
                    root.erogationManager.sendFanSettings()
                root.saveToast(saved)
                init()
            }

            objectName: "fanBody"
            modified: alwaysOn.modified || cpuFan.modified || duration.modified
            onPageShown: init()
            onPageCompleted: init()
            onSave: {
                if (!settings) {
                    root.saveToast(false)
                    return
                }
                saveAll()
            }
            onDiscard: {
                init()
                root.discardToast(true)
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                TechnicalCheckBoxRow {
                    id: alwaysOn

                    objectName: "fanAlwaysOn"
                    width: parent.width
                    label: qsTr("Fan Always ON") + tr.bind
                    description: qsTr("Set if Fan Always ON or if On only during erogation") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: cpuFan

                    objectName: "cpuFanManagement"
                    width: parent.width
                    visible: page.cpuFanSupport
                    label: qsTr("Fan CPU Manage ON") + tr.bind
                    description: qsTr("Set if manage of Fan CPU is enabled") + tr.bind
                }
                TechnicalPickerWithKeypadRow {
                    id: duration

                    objectName: "fanDuration"
                    width: parent.width
                    visible: page.durationSupport && !alwaysOn.checked
                    label: qsTr("Fan duration after erogation") + tr.bind
                    description: qsTr("set duration of fan after an erogation") + tr.bind
                    unitText: qsTr("min") + tr.bind
                    min: 3
                    max: 60
                }
            }
        }
    }
}
