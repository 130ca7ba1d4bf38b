import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The machine's asset number, serial number and name. Asset and serial number are edited only by the Factory and
// Technician users, the serial number only while it is still empty; a serial number is empty or 8 characters.
MachineInformationPage {
    id: root

    objectName: "machineIdView"
    action: MenuItem.ActionMachineNumber
    title: qsTr("Machine Number and Name") + tr.bind

    content: TechnicalPageContent {
        id: body

        readonly property var user: root.menuTree ? root.menuTree.currentUser : null
        // Factory and Technician: the users ranked at or above the technician.
        readonly property bool numbersEditable: user !== null && user.id <= TechnicalUser.Technician
        readonly property bool serialEditable: numbersEditable && machine.machineSerialNumber === ""
        readonly property var rows: [asset, serial, name]

        function init() {
            asset.initialValue = machine.machineAssetNumber
            serial.initialValue = machine.machineSerialNumber
            name.initialValue = machine.machineName
            for (var row of rows)
                row.reset()
        }

        modified: rows.some(function(row) { return row.modified })

        onPageCompleted: init()
        onPageShown: init()
        onPageHidden: root.closeKeyboards()
        onDiscard: init()
        onSave: {
            // A stored serial number is kept as it is: only a typed one is checked.
            var serialNumber = serialEditable ? serial.textFieldText : machine.machineSerialNumber
            if (serialEditable && serialNumber !== "" && serialNumber.length !== 8) {
                root.toast(qsTr("Serial number should be 8 digits") + tr.bind)
                return
            }
            var previous = [machine.machineAssetNumber, machine.machineSerialNumber, machine.machineName]
            machine.machineAssetNumber = asset.textFieldText
            machine.machineSerialNumber = serialNumber
            machine.machineName = name.textFieldText
            if (!machine.saveGeneralInformation()) {
                // The machine keeps what is stored; the page keeps the typed values.
                machine.machineAssetNumber = previous[0]
                machine.machineSerialNumber = previous[1]
                machine.machineName = previous[2]
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            logger.qmlEventLogParameter("Machine number and name Saved")
            root.toast(qsTr("Machine number and name Saved") + tr.bind)
            init()
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalTextFieldRow {
                id: asset

                objectName: "machineAssetNumber"
                width: parent.width
                label: qsTr("Machine asset number : ") + tr.bind
                description: qsTr("Set machine asset number") + tr.bind
                maximumLength: 24
                enabled: body.numbersEditable
            }
            TechnicalTextFieldRow {
                id: serial

                objectName: "machineSerialNumber"
                width: parent.width
                label: qsTr("Machine serial number : ") + tr.bind
                description: qsTr("Set machine serial number") + tr.bind
                isDecimalKeyboard: true
                // The limit is the typing's: a stored serial number shows whole.
                maximumLength: body.serialEditable ? 8 : 32767
                enabled: body.serialEditable
            }
            TechnicalTextFieldRow {
                id: name

                objectName: "machineName"
                width: parent.width
                label: qsTr("Machine name:") + tr.bind
                description: qsTr("Set machine name") + tr.bind
                maximumLength: machine.maxMachineNameLenght
            }
        }
    }
}
