import QtQuick 2.15
import com.zt 1.0
import "Components"

// The machine's Bluetooth service: BlueRedManager, the name shown to other devices, discovery, PIN pairing and
// the paired devices. Open only where the machine has a Bluetooth service.
ConfigurationView {
    id: root

    // The service and where its information is saved; the machine's where it has them.
    property bool bluetoothAvailable: typeof machine !== "undefined" && machine !== null
                                      && machine.bluetoothAvailable === true
    property var bluetoothServices: bluetoothAvailable && machine.bluetoothManager
                                    ? machine.bluetoothManager.bluetoothServices : null
    property var informationStore: typeof machine !== "undefined" ? machine : null

    objectName: "bluetoothSettings"
    action: MenuItem.ActionBluetoothSettings
    title: qsTr("Bluetooth") + tr.bind
    availabilityCondition: hasConfiguration && bluetoothAvailable
    onAvailabilityErrorTriggered: {
        if (!hasConfiguration)
            askForConfiguration()
        else
            guiManager.displayToast(qsTr("Bluetooth is not available on this platform") + tr.bind)
    }

    content: TechnicalPageContent {
        id: page

        readonly property var service: root.bluetoothServices
        readonly property bool serviceEnabled: service !== null && service !== undefined && service.enabled === true

        function init() {
            manager.initialValue = root.generalSettings ? root.generalSettings.blueRedManagerEnabled : false
            manager.reset()
            if (!service)
                return
            name.initialValue = service.name
            discoverable.initialValue = service.discoverable
            pinEnabled.initialValue = service.pinEnabled
            pin.initialValue = service.pin
            for (var row of [name, discoverable, pinEnabled, pin])
                row.reset()
        }

        function discover() {
            if (!service || typeof globalStringListDialog === "undefined" || !globalStringListDialog)
                return
            service.startDiscovery()
            globalStringListDialog.title = qsTr("Available Devices") + tr.bind
            globalStringListDialog.model = Qt.binding(function() {
                return page.deviceNames(page.service ? page.service.discoveredDevices : [])
            })
            globalStringListDialog.selectedIndex = -1
            globalStringListDialog.discardFunction = true
            globalStringListDialog.target = deviceChoice
            globalStringListDialog.show()
        }

        function deviceNames(devices) {
            var names = []
            if (devices) {
                for (var i = 0; i < devices.length; ++i)
                    names.push(devices[i].name)
            }
            return names
        }

        modified: manager.modified || (serviceEnabled && (name.modified || discoverable.modified
                                                          || pinEnabled.modified || pin.modified))

        onPageShown: init()
        onPageCompleted: init()
        onSave: {
            var general = root.generalSettings
            var wasEnabled = general ? general.blueRedManagerEnabled : false
            if (service)
                service.setSettings(name.textFieldText, discoverable.checked, pinEnabled.checked, pin.textFieldText)
            if (general)
                general.blueRedManagerEnabled = manager.checked
            logger.qmlEventLogParameter("Save Bluetooth settings")
            var store = root.informationStore
            var saved = store !== null && typeof store.saveBluetoothInformations === "function"
                    && store.saveBluetoothInformations()
            saved = general !== null && root.currentConfig.saveGeneralSettings() && saved
            if (!saved)
                guiManager.displayToast(qsTr("Save failed") + tr.bind)
            else if (!wasEnabled && manager.checked)
                guiManager.displayToast(qsTr("Save Complete! Wait 20 seconds before attempting new bluetooth connection")
                                        + tr.bind)
            else
                guiManager.displayToast(qsTr("Save Complete") + tr.bind)
            init()
        }
        onDiscard: {
            guiManager.displayToast(qsTr("Restore data") + tr.bind)
            init()
        }

        QtObject {
            id: deviceChoice

            function onItemSelected(index, label) {
                var devices = page.service ? page.service.discoveredDevices : []
                globalStringListDialog.close()
                if (!page.service)
                    return
                page.service.stopDiscovery()
                if (index < 0 || index >= devices.length)
                    return
                page.service.initiatePairing(devices[index])
                if (page.service.pinEnabled)
                    guiManager.displayToast(qsTr("Pairing initiated, please enter pin code %1 on your mobile device when prompted")
                                            .arg(page.service.pin) + tr.bind)
                else
                    guiManager.displayToast(qsTr("Pairing initiated, please confirm pairing on your mobile device when prompted")
                                            + tr.bind)
            }

            function discarded() {
                if (page.service)
                    page.service.stopDiscovery()
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: manager

                objectName: "blueRedManager"
                width: parent.width
                label: qsTr("BlueRedManager enabled : ") + tr.bind
                description: qsTr("Enabled or disabled") + tr.bind
            }
            TechnicalTextFieldRow {
                id: name

                objectName: "bluetoothName"
                width: parent.width
                visible: page.serviceEnabled
                label: qsTr("Bluetooth name : ") + tr.bind
                description: qsTr("Name which will appear for other devices") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: discoverable

                objectName: "bluetoothDiscoverable"
                width: parent.width
                visible: page.serviceEnabled
                label: qsTr("Discoverable : ") + tr.bind
                description: qsTr("Can machine be discovered by other devices") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: pinEnabled

                objectName: "bluetoothPinEnabled"
                width: parent.width
                visible: page.serviceEnabled
                label: qsTr("PIN Authentication : ") + tr.bind
                description: qsTr("Use PIN authentication for pairing") + tr.bind
            }
            TechnicalTextFieldRow {
                id: pin

                objectName: "bluetoothPin"
                width: parent.width
                visible: page.serviceEnabled && pinEnabled.checked
                isDecimalKeyboard: true
                label: qsTr("PIN : ") + tr.bind
                description: qsTr("PIN code used to authenticate") + tr.bind
            }
            TechnicalButtonRow {
                objectName: "bluetoothDiscover"
                width: parent.width
                visible: page.serviceEnabled
                label: qsTr("Discover devices") + tr.bind
                description: qsTr("Click to start discovering devices") + tr.bind
                buttonText: qsTr("Discover") + tr.bind
                onClicked: page.discover()
            }
            TechnicalLabelTextRow {
                objectName: "bluetoothPaired"
                width: parent.width
                visible: page.serviceEnabled
                label: qsTr("Paired devices : ") + tr.bind
                description: qsTr("Paired devices") + tr.bind
            }
            Repeater {
                model: page.serviceEnabled && page.service.pairedDevices ? page.service.pairedDevices : []

                TechnicalImageButtonRow {
                    objectName: "pairedDevice" + index
                    width: parent.width
                    controlWidth: 60
                    label: modelData.name
                    image: "qrc:/Zt/ServiceMenu/images/delete.png"
                    onClicked: page.service.removeDevice(modelData)
                }
            }
        }
    }
}
