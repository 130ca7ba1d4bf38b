import QtQuick 2.15
import com.zt 1.0
import "../Components"

// Which failures raise an e-mail: one box per failure the machine can raise, applied to the settings at once.
// Save stores them and re-wires the failures to the e-mail sender.
ConfigurationView {
    id: root

    // The pseudo-failure "All Failure", never shown.
    readonly property int failureMaxUuid: 33128
    readonly property var failures: currentConfig && currentConfig.emailSettings
                                    ? currentConfig.emailSettings.emailFailureSettings : null

    objectName: "emailFailureSettings"
    action: MenuItem.ActionEmailFailureSettings
    title: qsTr("Failure alerts") + tr.bind
    subtitle: qsTr("Set failures alerts") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property var failures: root.failures
        property var failureList: []

        function rebuild() {
            var list = []
            var physical = root.currentConfig ? root.currentConfig.physicalMachine : null
            var available = physical ? physical.failuresListAvailableForThisMachine : null
            if (available) {
                for (var i = 0; i < available.length; ++i) {
                    if (available[i] && available[i].id !== root.failureMaxUuid)
                        list.push(available[i])
                }
            }
            failureList = []
            failureList = list
            selectAllRow.checked = false
        }

        function selectAll(on) {
            for (var i = 0; i < failureRepeater.count; ++i) {
                var row = failureRepeater.itemAt(i)
                if (row && row.visible && row.checked !== on) {
                    row.checked = on
                    failures.setFailure(row.failureId, on)
                }
            }
        }

        modified: failures !== null && !failures.isInitState

        onPageCompleted: rebuild()
        onPageShown: rebuild()
        onSave: {
            if (!failures) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            var saved = failures.saveAll()
            if (saved)
                machine.emailManager.updateFailureConnections()
            guiManager.serviceMenuModule.displaySaveToast(saved)
        }
        onDiscard: {
            if (failures)
                failures.restoreFailures()
            rebuild()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            EmailSelectAllRow {
                id: selectAllRow

                width: parent.width
                onCheckedChangedByUser: page.selectAll(checked)
            }
            Repeater {
                id: failureRepeater

                model: page.failureList

                TechnicalCheckBoxRow {
                    readonly property int failureId: modelData.id

                    objectName: "failure" + modelData.id
                    width: parent.width
                    label: modelData.translatedName
                    initialValue: page.failures ? page.failures.isEnabled(modelData.id) : false
                    onCheckedChangedByUser: page.failures.setFailure(failureId, checked)
                }
            }
        }
    }
}
