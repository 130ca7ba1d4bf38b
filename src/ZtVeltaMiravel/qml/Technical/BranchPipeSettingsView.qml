import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import Zt.ServiceMenu 1.0

// The branch pipe's positions for cold and hot water and its wait before going home after the cup is taken.
VeltaMiravelBaseView {
    id: root

    objectName: "branchPipeSettingsView"
    action: MenuItem.ActionBranchPipeSettings
    title: qsTr("Branch Pipe") + tr.bind
    subtitle: qsTr("Branch pipe positions") + tr.bind
    hidden: !guiSettings.hasBranchPipe

    content: TechnicalPageContent {
        id: page

        readonly property var settings: root.machineSettings

        modified: coldPosition.modified || hotPosition.modified || returnDelay.modified

        function init() {
            if (!settings)
                return
            coldPosition.initialValue = settings.branchPipePositionForColdWater
            hotPosition.initialValue = settings.branchPipePositionForHotWater
            returnDelay.initialValue = settings.branchPipeDelayReturnHomeAfterDrink / 100
            coldPosition.reset()
            hotPosition.reset()
            returnDelay.reset()
        }

        onPageShown: init()
        onPageCompleted: init()
        onDiscard: init()
        onSave: {
            var saved = settings !== null
                        && settings.branchPipeSaveSettings(Math.round(coldPosition.value), Math.round(hotPosition.value),
                                                           Math.round(returnDelay.value * 100))
            if (saved)
                machine.erogationManager.sendBranchPipeParameters()
            root.saveToast(saved)
            if (saved)
                init()
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalPickerWithKeypadRow {
                id: coldPosition

                objectName: "coldWaterPosition"
                width: parent.width
                label: qsTr("Position for cold water") + tr.bind
                min: 0
                max: 100
                unitText: "%"
            }
            TechnicalPickerWithKeypadRow {
                id: hotPosition

                objectName: "hotWaterPosition"
                width: parent.width
                label: qsTr("Position for hot water") + tr.bind
                min: 0
                max: 100
                unitText: "%"
            }
            TechnicalPickerWithKeypadRow {
                id: returnDelay

                objectName: "returnDelay"
                width: parent.width
                label: qsTr("Wait time after cup removal") + tr.bind
                min: 0
                max: 10
                decimalPoint: 1
                stepValue: 0.1
                unitText: qsTr("s") + tr.bind
            }
        }
    }
}
