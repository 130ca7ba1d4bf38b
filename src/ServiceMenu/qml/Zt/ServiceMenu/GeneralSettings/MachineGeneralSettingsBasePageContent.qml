import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The general machine settings: the water tank, and the supply voltage and hydraulic circuit, which are shown
// only (they cannot change after the first start). Pages that extend it add rows to column, load them on
// checkInitValue, count them in extraModified and write them on savedConfirmedStarted.
TechnicalPageContent {
    id: page

    readonly property var configuration: typeof configurationManager !== "undefined" && configurationManager
                                         && configurationManager.hasConfiguration ? configurationManager.configuration
                                                                                  : null
    readonly property var machineSettings: configuration ? configuration.machineSettings : null
    readonly property QtObject settings: typeof guiSettings !== "undefined" ? guiSettings : null
    readonly property bool onWindows: typeof isWindows !== "undefined" && isWindows === true
    property bool extraModified: false
    property alias column: rows

    signal initStarted()
    signal checkInitValue()
    signal savedConfirmedStarted()

    function init() {
        initStarted()
        tank.initialValue = machineSettings !== null && machineSettings.tank === MachineSettings.OneTank
        tank.reset()
        voltage.initialValue = voltage.findTextBasedOnValue(machine.supplyVoltage)
        voltage.reset()
        circuit.initialValue = machine.hydraulicCircuitToString(machine.hydraulicCircuit)
        circuit.reset()
        checkInitValue()
    }

    function refuse(name) {
        if (onWindows) {
            //: Message for menu or feature not available on this OS, normally on Windows'
            guiManager.displayToast(qsTr("Not allowed on this operating system") + tr.bind)
            return
        }
        guiManager.displayToast(name + qsTr(" cannot be changed after first initialization") + tr.bind)
    }

    function store() {
        var saved = false
        if (configuration && machineSettings) {
            savedConfirmedStarted()
            // A machine with two tanks keeps them unless the box is changed.
            if (tank.modified)
                machineSettings.tank = tank.checked ? MachineSettings.OneTank : MachineSettings.NoTank
            saved = configuration.saveMachineSettings()
            saved = configuration.saveGeneralSettings() && saved
            if (!saved) {
                // The settings read back what is stored; the rows keep the edit for another try or a discard.
                configuration.loadMachineSettings()
                configuration.loadGeneralSettings()
            }
            machine.sendTankStatus()
        }
        guiManager.serviceMenuModule.displaySaveToast(saved)
        if (saved)
            init()
    }

    // The shared confirmation's answer on the supply voltage.
    function confirmed() {
        store()
    }

    modified: tank.modified || voltage.modified || extraModified

    onPageShown: init()
    onPageCompleted: init()
    onSave: {
        if (!voltage.modified) {
            store()
            return
        }
        globalConfirmDialog.title = qsTr("Caution") + tr.bind
        globalConfirmDialog.text = qsTr("You are going to modify the supposed machine supply voltage. This operation can lead to unhandled errors. Do you want to confirm?")
                + tr.bind
        globalConfirmDialog.target = page
        globalConfirmDialog.show()
    }
    onDiscard: {
        init()
        guiManager.serviceMenuModule.displayDiscardToast(true)
    }

    Column {
        id: rows

        width: parent.width
        spacing: 5

        TechnicalCheckBoxRow {
            id: tank

            objectName: "waterTank"
            width: parent.width
            label: qsTr("Water tank") + tr.bind
            description: qsTr("Set if machine has a water tank or not") + tr.bind
        }
        TechnicalComboBoxWithDialogRow {
            id: voltage

            objectName: "powerSupply"
            width: parent.width
            visible: page.settings !== null && page.settings.hasVoltageSupplySelection === true
            //: parameter label from menu general settings-Power supply
            label: qsTr("Power supply") + tr.bind
            //: description from menu general settings-Power supply
            description: qsTr("set power supply voltage") + tr.bind
            //: dialogTitle from menu general settings-Power supply
            dialogTitle: qsTr("set power supply voltage") + tr.bind
            model: machine.voltageModel
            useModelDataText: true
            comboBox.visible: !page.onWindows

            MouseArea {
                objectName: "powerSupplyTap"
                parent: voltage
                anchors.fill: parent
                z: 1
                onClicked: page.refuse(qsTr("Supply voltage") + tr.bind)
            }
        }
        TechnicalComboBoxWithDialogRow {
            id: circuit

            objectName: "hydraulicCircuit"
            width: parent.width
            visible: page.settings !== null && page.settings.hasHydraulicCircuitSelection === true
            //: parameter label from menu general settings-Hydraulic circuit
            label: qsTr("Hydraulic circuit") + tr.bind
            //: description from menu general settings-Hydraulic circuit
            description: qsTr("Set Hydraulic circuit") + tr.bind
            //: dialogTitle from menu general settings-Hydraulic circuit
            dialogTitle: qsTr("Set Hydraulic circuit") + tr.bind
            model: machine.hydraulicCircuitModel
            comboBox.visible: !page.onWindows

            MouseArea {
                objectName: "hydraulicCircuitTap"
                parent: circuit
                anchors.fill: parent
                z: 1
                onClicked: page.refuse(qsTr("Hydraulic circuit") + tr.bind)
            }
        }
    }
}
