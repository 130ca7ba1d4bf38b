import QtQuick 2.15
import com.zt 1.0
import "Components"

// How the espresso group works: coffee checks, grinder sensor, pre-grinding, the group's positions under each
// grinder, its initialisations and rinsing. Rows of what the machine lacks are hidden; their values are stored as
// loaded. Save stores the settings and sends the group's parameters to the actuator board.
InputOutputSettingsView {
    id: root

    readonly property bool customerEdition: machineHub !== null && machineHub.isTossani === true
    readonly property bool firstGroup: physicalMachine !== null && physicalMachine.hasBrewer1

    objectName: "espressoSettings"
    action: MenuItem.ActionEspressoSettings
    title: qsTr("Espresso Settings") + tr.bind
    subtitle: qsTr("Espresso group") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/iconQ6100small.png"
    hidden: hasConfiguration && !(firstGroup || customerEdition)

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var physical: root.physicalMachine
            readonly property var espresso: root.machineSettings ? root.machineSettings.espressoSettings : null
            readonly property bool firstGroup: root.firstGroup
            readonly property bool volumetricDoser: physical !== null && physical.hasVolumetricDoser
            readonly property bool newFenzo: typeof isModelNewFenzo !== "undefined" && isModelNewFenzo === true
            readonly property bool veltaMiravel: typeof isModelVeltaMiravel !== "undefined" && isModelVeltaMiravel === true
            readonly property bool debugMode: typeof isDebugMode !== "undefined" && isDebugMode === true
            // The model's decaffeinate support, read when the page is shown.
            property bool decafSupport: false
            readonly property var checkRows: [initOnDoor, emptyCheck, grinderSensor, advancedBlock, pregrinding, decaf,
                initOnBoot, doseVariation, rinseWithCoffee]
            readonly property var valueRows: [positionLeft, positionRight]

            function anyModified(rows) {
                for (var i = 0; i < rows.length; ++i) {
                    if (rows[i].modified)
                        return true
                }
                return false
            }

            function init() {
                if (!espresso || !physical)
                    return
                decafSupport = root.hardware !== null && root.hardware.hasEspressoDecafSupport === true
                initOnDoor.initialValue = espresso.initGroupOnDoorOpened
                emptyCheck.initialValue = espresso.emptyCheckCoffee
                grinderSensor.initialValue = espresso.grinderSensor
                advancedBlock.initialValue = espresso.grinderBlockedAdvancedCheck
                pregrinding.initialValue = espresso.pregrinding
                decaf.initialValue = physical.hasDecafSwitch
                positionLeft.initialValue = espresso.positionOfGroupForGrinder1
                positionRight.initialValue = espresso.positionOfGroupForGrinder2
                initOnBoot.initialValue = espresso.brewerInitOnBoot
                doseVariation.initialValue = espresso.doseVariationEnabled
                rinseWithCoffee.initialValue = espresso.dropCoffeeOnBrewerRinse
                var choices = espresso.listForbrewerInitAfterDoorHasBeenClosed
                var current = espresso.readBrewerInitAfterDoorhasBeenClosed
                initAfterDoor.initialValue = choices.length > 1 ? choices[current === choices[0] ? 0 : 1] : current
                for (var rows of [checkRows, valueRows]) {
                    for (var i = 0; i < rows.length; ++i)
                        rows[i].reset()
                }
                initAfterDoor.reset()
            }

            function saveAll() {
                root.logEvent(qsTr("Espresso settings save") + tr.bind)
                espresso.initGroupOnDoorOpened = initOnDoor.checked
                espresso.emptyCheckCoffee = emptyCheck.checked
                espresso.grinderSensor = grinderSensor.checked
                espresso.grinderBlockedAdvancedCheck = grinderSensor.checked && advancedBlock.checked
                espresso.pregrinding = pregrinding.checked
                espresso.positionOfGroupForGrinder1 = Math.round(positionLeft.value)
                espresso.positionOfGroupForGrinder2 = Math.round(positionRight.value)
                espresso.brewerInitOnBoot = initOnBoot.checked
                espresso.doseVariationEnabled = doseVariation.checked
                espresso.dropCoffeeOnBrewerRinse = rinseWithCoffee.checked
                var saved = root.configuration.saveEspressoSettings()
                if (newFenzo)
                    saved = espresso.savebrewerInitAfterCloseDoor(Math.max(0, initAfterDoor.currentIndex)) && saved
                if (decafSupport) {
                    physical.hasDecafSwitch = decaf.checked
                    saved = root.configuration.savePhysicalMachine() && saved
                    machine.resetDecaffeinateSwitch()
                }
                root.saveToast(saved)
                if (root.erogationManager)
                    root.erogationManager.sendInitEspressoParameters()
                init()
            }

            objectName: "espressoBody"
            modified: anyModified(checkRows) || anyModified(valueRows) || (newFenzo && initAfterDoor.modified)
            onPageShown: init()
            onPageCompleted: init()
            onSave: {
                if (!espresso || !physical) {
                    root.saveToast(false)
                    return
                }
                saveAll()
            }
            onDiscard: {
                init()
                root.toast(qsTr("Restore data") + tr.bind)
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                TechnicalCheckBoxRow {
                    id: initOnDoor

                    objectName: "initGroupOnDoorOpened"
                    width: parent.width
                    visible: page.debugMode
                    label: qsTr("Init group on Door opened (TODO)") + tr.bind
                    description: qsTr("Set if on door open Espresso group must do init") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: emptyCheck

                    objectName: "emptyCheckCoffee"
                    width: parent.width
                    visible: page.firstGroup
                    label: qsTr("Empty check") + tr.bind
                    description: qsTr("Set if grinder check empty coffee") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: grinderSensor

                    objectName: "grinderSensor"
                    width: parent.width
                    visible: page.firstGroup && page.volumetricDoser
                    label: qsTr("Grinder sensor") + tr.bind
                    description: qsTr("Set if grinder have sensor") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: advancedBlock

                    objectName: "grinderBlockedAdvancedCheck"
                    width: parent.width
                    visible: page.firstGroup && root.customerEdition && grinderSensor.checked
                    label: qsTr("Advanced Grinder Block Management") + tr.bind
                    description: qsTr("Enable or Disable advanced grinder blocked control management") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: pregrinding

                    objectName: "pregrinding"
                    width: parent.width
                    visible: page.firstGroup && page.volumetricDoser
                    label: qsTr("Pregrinding") + tr.bind
                    description: qsTr("Set if Pregrinding is enable") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: decaf

                    objectName: "decaffeinate"
                    width: parent.width
                    visible: page.firstGroup && page.decafSupport
                    label: qsTr("Decaffeinate") + tr.bind
                    description: qsTr("Set if Decaffeinate switch is enable") + tr.bind
                }
                TechnicalPickerWithKeypadRow {
                    id: positionLeft

                    objectName: "positionOfGroupForGrinder1"
                    width: parent.width
                    visible: page.firstGroup
                    label: qsTr("Position of brewer using grinder Left") + tr.bind
                    description: qsTr("Set position of group when using grinder left") + tr.bind
                    min: 0
                    max: 40
                }
                TechnicalPickerWithKeypadRow {
                    id: positionRight

                    objectName: "positionOfGroupForGrinder2"
                    width: parent.width
                    visible: page.firstGroup && page.physical !== null && page.physical.has2Grinder
                    label: qsTr("Position of brewer using grinder Right") + tr.bind
                    description: qsTr("Set position of group when using grinder right") + tr.bind
                    min: 0
                    max: 40
                }
                TechnicalCheckBoxRow {
                    id: initOnBoot

                    objectName: "brewerInitOnBoot"
                    width: parent.width
                    label: qsTr("Init Brewer on boot") + tr.bind
                    description: qsTr("Set if pop up dialog for brewer initialization should be showed on boot") + tr.bind
                }
                TechnicalComboBoxWithDialogRow {
                    id: initAfterDoor

                    objectName: "brewerInitAfterDoorClosed"
                    width: parent.width
                    visible: page.newFenzo
                    //: label for brewer init behavior
                    label: qsTr("Brewer Init after door has been closed") + " :" + tr.bind
                    description: qsTr("Select when the brewer make a init") + tr.bind
                    dialogTitle: qsTr("Set Brewer Init after door has been closed") + tr.bind
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                    model: page.espresso ? page.espresso.listForbrewerInitAfterDoorHasBeenClosed : []
                }
                TechnicalCheckBoxRow {
                    id: doseVariation

                    objectName: "doseVariationEnabled"
                    width: parent.width
                    visible: page.firstGroup && (page.veltaMiravel || page.newFenzo)
                    label: qsTr("Dose variation") + tr.bind
                    description: qsTr("Enable or disable the coffee variation for the first coffee") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: rinseWithCoffee

                    objectName: "dropCoffeeOnBrewerRinse"
                    width: parent.width
                    visible: page.firstGroup
                    label: qsTr("Rinse Brewer with ES") + tr.bind
                    description: qsTr("Allows to enable the washing of espresso brewer, with the drop of coffee dose when preginding functionality is enabled") + tr.bind
                }
            }
        }
    }
}
