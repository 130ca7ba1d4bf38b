import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "../Components"

// The automatic delivery-area door: whether it is used, its button, its closing timeouts and the motor's run
// after each micro-switch. Stored in the configuration and, with the door on, sent to the door device.
ConfigurationView {
    id: root

    readonly property QtObject settings: typeof guiSettings !== "undefined" ? guiSettings : null

    objectName: "deliveryAreaDoorView"
    action: MenuItem.ActionDeliveryAreaDoorView
    title: qsTr("Automatic Delivery Area Door") + tr.bind
    description: qsTr("Management of the automatic door for the delivery area") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_play.png"
    hidden: !(settings !== null && settings.hasDaddSupport === true)

    content: TechnicalPageContent {
        id: page

        readonly property var door: typeof machine !== "undefined" && machine && machine.erogationManager
                                    ? machine.erogationManager.daddManager : null
        readonly property var pickers: [closeRow, cupSensorCloseRow, upperRow, lowerRow, antiplayRow]

        function load() {
            if (!door)
                return
            enableRow.initialValue = door.enabled
            buttonRow.initialValue = door.showOpenDoorButton
            closeRow.initialValue = door.autoCloseTimeout
            cupSensorCloseRow.initialValue = door.autoCloseWithCupSensorTimeout
            upperRow.initialValue = door.moveAfterUpperMicroTime
            lowerRow.initialValue = door.moveAfterLowerMicroTime
            antiplayRow.initialValue = door.autoCloseAntiplayTimeout
            reset()
        }

        function reset() {
            enableRow.reset()
            buttonRow.reset()
            for (var i = 0; i < pickers.length; ++i)
                pickers[i].reset()
        }

        modified: enableRow.modified || buttonRow.modified || closeRow.modified || cupSensorCloseRow.modified
                  || upperRow.modified || lowerRow.modified || antiplayRow.modified

        onPageShown: load()
        onPageCompleted: load()
        onDiscard: reset()
        onSave: {
            if (!door || !root.currentConfig)
                return
            var names = ["showOpenDoorButton", "autoCloseTimeout", "autoCloseWithCupSensorTimeout",
                         "moveAfterUpperMicroTime", "moveAfterLowerMicroTime", "autoCloseAntiplayTimeout", "enabled"]
            var previous = {}
            for (var n = 0; n < names.length; ++n)
                previous[names[n]] = door[names[n]]
            door.showOpenDoorButton = buttonRow.checked
            door.autoCloseTimeout = Math.round(closeRow.value)
            door.autoCloseWithCupSensorTimeout = Math.round(cupSensorCloseRow.value)
            door.moveAfterUpperMicroTime = Math.round(upperRow.value)
            door.moveAfterLowerMicroTime = Math.round(lowerRow.value)
            door.autoCloseAntiplayTimeout = Math.round(antiplayRow.value)
            door.enabled = enableRow.checked
            var saved = root.currentConfig.saveDaddSettings()
            if (!saved) {
                // The device keeps what is stored, the rows the edit; nothing goes to the device.
                for (var name in previous)
                    door[name] = previous[name]
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            if (door.enabled)
                door.updateDeviceParameters()
            guiManager.serviceMenuModule.displaySaveToast(saved)
            load()
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: enableRow

                objectName: "daddEnabled"
                width: parent.width
                label: qsTr("Enable Automatic Delivery Area Door:") + tr.bind
                description: qsTr("Enable/disable delivery area door device:") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: buttonRow

                objectName: "daddOpenButton"
                width: parent.width
                enabled: enableRow.checked
                label: qsTr("Always show button to open DADD") + tr.bind
                description: qsTr("Enable/disable always showing button for opening the door") + tr.bind
            }
            TechnicalPickerWithKeypadRow {
                id: closeRow

                objectName: "daddCloseTimeout"
                width: parent.width
                enabled: enableRow.checked
                label: qsTr("Timeout (general) - Door automatically closing after:") + tr.bind
                description: qsTr("Set time after which door will be closed automatically") + tr.bind
                min: 5
                max: 30
                unitText: "s."
            }
            TechnicalPickerWithKeypadRow {
                id: cupSensorCloseRow

                objectName: "daddCupSensorTimeout"
                width: parent.width
                enabled: enableRow.checked
                label: qsTr("Timeout (only with cup sensor) - after cup is removed, door automatically closing after:")
                       + tr.bind
                description: qsTr("Set time after which door will be closed automatically when cup sensor stops detecting the cup")
                             + tr.bind
                min: 1
                max: 10
                unitText: "s."
            }
            TechnicalPickerWithKeypadRow {
                id: upperRow

                objectName: "daddUpperMicroTime"
                width: parent.width
                enabled: enableRow.checked
                label: qsTr("Motor move time after reaching upper microswitch: ") + tr.bind
                min: 0
                max: 200
                unitText: "ms."
            }
            TechnicalPickerWithKeypadRow {
                id: lowerRow

                objectName: "daddLowerMicroTime"
                width: parent.width
                enabled: enableRow.checked
                label: qsTr("Motor move time after reaching lower microswitch: ") + tr.bind
                min: 0
                max: 200
                unitText: "ms."
            }
            TechnicalPickerWithKeypadRow {
                id: antiplayRow

                objectName: "daddAntiplayTimeout"
                width: parent.width
                enabled: enableRow.checked
                label: qsTr("Antiplay timeout - when manual opening for second time in row, door automatically close after:")
                       + tr.bind
                description: qsTr("Set time after which door will be closed automatically if user plays with the door")
                             + tr.bind
                min: 1
                max: 60
                unitText: "s."
            }
        }

        ZTDialogBase {
            objectName: "daddInitDialog"
            parent: page.Window.window ? page.Window.window.contentItem : page
            showTitleBar: false
            height: 200
            visible: page.visible && page.door !== null && page.door.initState === DaddManager.RUNNING

            Text {
                anchors.centerIn: parent
                font.pixelSize: 26
                text: qsTr("Initializing door device...") + tr.bind
            }
        }
    }
}
