import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import Zt.ServiceMenu 1.0

// The cup dispenser's times, the customer's choice of cup and the cup the machine requires.
VeltaMiravelBaseView {
    id: root

    objectName: "cupDispenserSettingsView"
    action: MenuItem.ActionCupDispenserSettings
    title: qsTr("Cup Dispenser") + tr.bind
    subtitle: qsTr("Cup dispenser times and cup constraints") + tr.bind
    hidden: physicalMachine !== null && physicalMachine.isSemiautomatic

    content: TechnicalPageContent {
        id: page

        readonly property var physical: root.physicalMachine
        readonly property var settings: root.machineSettings ? root.machineSettings.cupDispenserSettings : null
        // The constraints offered, in the list's order.
        readonly property var constraints: guiSettings.hasOwnCupManagement
                                           ? [CupDispenserSettings.None, CupDispenserSettings.OwnCup,
                                              CupDispenserSettings.MachineCup]
                                           : [CupDispenserSettings.None, CupDispenserSettings.MachineCup]
        readonly property var constraintTexts: {
            void tr.bind
            var texts = [qsTr("Default")]
            if (guiSettings.hasOwnCupManagement)
                texts.push(qsTr("Own cup mandatory"))
            texts.push(qsTr("Machine cup required"))
            return texts
        }

        modified: settlingTime.modified || presenceTime.modified || chooseCup.modified || constraint.modified

        function init() {
            if (!settings)
                return
            settlingTime.initialValue = settings.cupSettlingTime
            presenceTime.initialValue = settings.waitingCupPresenceTime
            chooseCup.initialValue = settings.chooseWhereDelivery
            constraint.initialValue = Math.max(0, constraints.indexOf(settings.cupConstraints))
            for (var row of [settlingTime, presenceTime, chooseCup, constraint])
                row.reset()
        }

        // Recipes whose cup choice the chosen constraint overrules.
        function recipeQuestion(chosen) {
            if (chosen === settings.cupConstraints || recipes.affectedRecipes(chosen) === 0)
                return ""
            if (chosen === CupDispenserSettings.MachineCup)
                return qsTr("The no cup choice will be erased for all recipes. Do you wish to continue?") + tr.bind
            if (chosen === CupDispenserSettings.OwnCup)
                return qsTr("Own cup will be set for all recipes. Do you wish to continue?") + tr.bind
            return ""
        }

        function saveCupDispenser(changeRecipes) {
            var chosen = constraints[constraint.currentIndex]
            if (changeRecipes) {
                // The editor holds no recipes while its page is hidden and reads them when it is shown.
                if (!recipes.apply(chosen))
                    return false
            }
            var previous = [settings.cupSettlingTime, settings.waitingCupPresenceTime, settings.chooseWhereDelivery,
                            settings.cupConstraints]
            settings.cupSettlingTime = settlingTime.value
            settings.waitingCupPresenceTime = presenceTime.value
            settings.chooseWhereDelivery = chooseCup.checked
            settings.cupConstraints = chosen
            if (!root.configuration.saveCupDispenserSettings()) {
                // The settings keep what is stored; the page keeps the rows for another try.
                settings.cupSettlingTime = previous[0]
                settings.waitingCupPresenceTime = previous[1]
                settings.chooseWhereDelivery = previous[2]
                settings.cupConstraints = previous[3]
                return false
            }
            machine.erogationManager.sendCupDispenserParameters()
            return true
        }

        function finishSave(changeRecipes) {
            var saved = saveCupDispenser(changeRecipes)
            root.saveToast(saved)
            if (saved)
                init()
        }

        // The recipe question's answers.
        function confirmed() { finishSave(true) }
        function rejected() { init() }

        onPageShown: init()
        onPageCompleted: init()
        onDiscard: init()
        onSave: {
            if (!settings) {
                root.saveToast(false)
                return
            }
            var question = recipeQuestion(constraints[constraint.currentIndex])
            if (question === "") {
                finishSave(false)
                return
            }
            globalConfirmDialog.title = root.title
            globalConfirmDialog.text = question
            globalConfirmDialog.target = page
            globalConfirmDialog.rejectedFunction = true
            globalConfirmDialog.show()
        }

        CupConstraintRecipes {
            id: recipes
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalPickerWithKeypadRow {
                id: settlingTime

                objectName: "cupSettlingTime"
                width: parent.width
                visible: page.physical !== null && !page.physical.hasMulticup
                label: qsTr("Cup settling time") + tr.bind
                min: 0
                max: 5
                decimalPoint: 1
                stepValue: 0.1
                unitText: qsTr("s") + tr.bind
            }
            TechnicalPickerWithKeypadRow {
                id: presenceTime

                objectName: "waitingCupPresenceTime"
                width: parent.width
                label: qsTr("Waiting cup presence time") + tr.bind
                min: 0
                max: 10
                unitText: qsTr("s") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: chooseCup

                objectName: "chooseCupOption"
                width: parent.width
                label: qsTr("Choose Cup option") + tr.bind
            }
            ZTRowBase {
                width: parent.width
                label: qsTr("Cup constraints") + tr.bind

                ZTComboBox {
                    id: constraint

                    objectName: "cupConstraints"
                    anchors.fill: parent
                    model: page.constraintTexts
                }
            }
        }
    }
}
