import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The nozzle fitted on each water pump of the edited machine; a saved change leads to the pump calibration.
ConfigurationView {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject editedMachine: editor ? editor.physicalMachine : null
    readonly property var runningMachine: currentConfig ? currentConfig.physicalMachine : null

    objectName: "nozzleView"
    action: MenuItem.ActionNozzleType
    //: title for menu
    title: qsTr("Nozzle Types") + tr.bind
    //: subtitle for menu: Nozzle
    subtitle: qsTr("Nozzle for Pump") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_tag.png"
    availabilityCondition: hasConfiguration && runningMachine !== null
                           && runningMachine.hasNozzleType === PhysicalMachine.NozzleON

    content: TechnicalPageContent {
        id: page

        // The pumps with a valve of their own, the espresso pump aside.
        readonly property var shownPumps: {
            var pumps = []
            if (!root.editor)
                return pumps
            var list = root.editor.pumpsSortedByMixer
            for (var i = 0; i < list.length; ++i) {
                var pump = list[i]
                if (pump.output !== InputsOutputs.NoInput && pump.logicalId !== InputsOutputs.EspressoPump)
                    pumps.push(pump)
            }
            return pumps
        }

        // The shared confirmation's answer: the pumps are stored and the calibration follows.
        function confirmed() {
            if (!root.editor || !root.editor.savePumps()) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            modified = false
            serviceMenuTree.goToWithAction(MenuItem.ActionPumpCalibration)
        }

        onSave: {
            globalConfirmDialog.title = qsTr("Confirm") + tr.bind
            globalConfirmDialog.text = qsTr("Confirm to save and go to calibration") + tr.bind
            globalConfirmDialog.target = page
            globalConfirmDialog.show()
        }
        onDiscard: {
            var discarded = root.editor !== null && root.editor.discardPhysicalLayout()
            modified = false
            guiManager.serviceMenuModule.displayDiscardToast(discarded)
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Repeater {
                model: page.shownPumps

                TechnicalComboBoxWithDialogRow {
                    objectName: "nozzle" + modelData.logicalId
                    width: parent.width
                    enabled: modelData.logicalId !== InputsOutputs.TeaBrewerPump
                    label: modelData.name
                    description: qsTr("Set Nozzle type for this pump") + tr.bind
                    dialogTitle: qsTr("Set Nozzle type") + tr.bind
                    model: root.editedMachine ? root.editedMachine.nozzleTypeModel : []
                    initialValue: root.editedMachine ? root.editedMachine.nozzleTypeModelToString(modelData.nozzle) : ""
                    onSelectionChangedByUser: {
                        modelData.nozzle = index
                        page.modified = true
                    }
                    Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined"
                                                    ? globalStringListDialog : null
                }
            }
        }
    }
}
