import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The coffee-to-go module's door, fan and lid settings. Enabling the module at a save starts its initialisation.
ConfigurationView {
    id: root

    readonly property var settings: currentConfig ? currentConfig.coffeeToGoSettings : null
    readonly property var manager: typeof machine !== "undefined" && machine !== null ? machine.coffeeToGoManager : null
    readonly property var module: manager ? manager.coffeeToGo : null
    readonly property bool boardPlatform: typeof isBoardPlatform !== "undefined" && isBoardPlatform === true

    objectName: "coffeeToGoSettingsView"
    action: MenuItem.ActionCoffeeToGoSettings
    title: qsTr("CoffeeToGo connection settings") + tr.bind
    subtitle: qsTr("CoffeeToGo settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"

    content: TechnicalPageContent {
        id: page

        // Whether the module was enabled at the previous save of this page.
        property bool wasEnabled: false

        function init() {
            var s = root.settings
            enabledRow.initialValue = s ? s.enabled : false
            enabledRow.checked = enabledRow.initialValue
            doorTime.initialValue = s ? s.openDoorTime : 0
            doorTime.reset()
            fanTime.initialValue = s ? s.fanTime : 0
            fanTime.reset()
            lidRow.initialValue = s ? s.lidDisabled : false
            lidRow.checked = lidRow.initialValue
        }

        modified: enabledRow.modified || doorTime.modified || fanTime.modified || lidRow.modified

        onPageCompleted: {
            init()
            wasEnabled = root.settings ? root.settings.enabled : false
        }
        onPageShown: init()
        onSave: {
            var s = root.settings
            if (!s) {
                var warning = qsTr("Warning: Invalid CoffeeToGoSettings ! Save aborted.") + tr.bind
                logger.qmlEventLogParameter(warning)
                guiManager.displayToast(warning)
                return
            }
            var previous = [s.enabled, s.openDoorTime, s.fanTime, s.lidDisabled]
            s.enabled = enabledRow.checked
            s.openDoorTime = doorTime.value
            s.fanTime = fanTime.value
            s.lidDisabled = lidRow.checked
            if (!root.currentConfig.saveCoffeeToGoSettings()) {
                // The settings keep what is stored, the rows the edit.
                s.enabled = previous[0]
                s.openDoorTime = previous[1]
                s.fanTime = previous[2]
                s.lidDisabled = previous[3]
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            var text = qsTr("CoffeeToGo settings save") + tr.bind
            logger.qmlEventLogParameter(text)
            guiManager.displayToast(text)
            if (s.enabled && !wasEnabled) {
                machine.configureCoffeeToGoMachine()
                if (root.manager)
                    root.manager.delayedCoffeeToGoInit()
            }
            wasEnabled = s.enabled
            init()
        }
        onDiscard: {
            var text = qsTr("Restore data") + tr.bind
            logger.qmlEventLogParameter(text)
            guiManager.displayToast(text)
            init()
        }
        onPageHidden: infoDialog.visible = false

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: enabledRow

                objectName: "coffeeToGoEnabled"
                width: parent.width
                label: qsTr("CoffeeToGo management") + tr.bind
            }
            TechnicalPickerWithKeypadRow {
                id: doorTime

                objectName: "coffeeToGoOpenDoorTime"
                visible: enabledRow.checked
                width: parent.width
                label: qsTr("Close door time") + tr.bind
                description: qsTr("set the time for take the product. After this time the door is blocked") + tr.bind
                keypadTitle: label
                min: 0
                max: 60
                unitText: qsTr("s") + tr.bind
            }
            TechnicalPickerWithKeypadRow {
                id: fanTime

                objectName: "coffeeToGoFanTime"
                visible: enabledRow.checked
                width: parent.width
                label: qsTr("Fan time") + tr.bind
                description: qsTr("set the time for fan") + tr.bind
                keypadTitle: label
                min: 0
                max: 60
                unitText: qsTr("s") + tr.bind
            }
            TechnicalButtonRow {
                objectName: "coffeeToGoInfo"
                visible: enabledRow.checked
                width: parent.width
                label: qsTr("CoffeeToGo machine sw version") + tr.bind
                buttonText: qsTr("CoffeeToGo info") + tr.bind
                button.enabled: root.boardPlatform && root.module !== null && root.module.isInitialized
                onClicked: infoDialog.visible = true
            }
            TechnicalCheckBoxRow {
                id: lidRow

                objectName: "coffeeToGoLidDisabled"
                visible: enabledRow.checked
                width: parent.width
                label: qsTr("Disable lid") + tr.bind
            }
        }

        Rectangle {
            id: infoDialog

            objectName: "coffeeToGoInfoDialog"
            visible: false
            z: 10
            width: Math.min(parent.width, 700)
            height: infoColumn.height + 40
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40
            color: "white"
            border.color: "#737D8C"
            border.width: 2
            radius: 6

            Column {
                id: infoColumn

                // Lids two to four are the module's first three lid modules.
                readonly property string lidsRevision: root.module ? root.module.updateLidSwVersion : ""

                x: 20
                y: 20
                width: parent.width - 40
                spacing: 10

                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    font.pixelSize: 20
                    text: qsTr("CoffeeToGo machine main board software version:") + tr.bind + " "
                          + (root.module ? root.module.coffeeToGoMainBoardVersion : "")
                }
                Repeater {
                    model: [ { label: qsTr("Lid1 module sw version:"), lid: 2 },
                             { label: qsTr("Lid2 module sw version:"), lid: 3 },
                             { label: qsTr("Lid3 module sw version:"), lid: 4 } ]
                    Text {
                        width: infoColumn.width
                        wrapMode: Text.Wrap
                        font.pixelSize: 20
                        text: modelData.label + tr.bind + " "
                              + (root.module ? root.module.lidSwVersion(modelData.lid) : "") + infoColumn.lidsRevision
                    }
                }
                TechnicalButton {
                    objectName: "coffeeToGoInfoClose"
                    text: qsTr("close") + tr.bind
                    onClicked: infoDialog.visible = false
                }
            }
        }
    }
}
