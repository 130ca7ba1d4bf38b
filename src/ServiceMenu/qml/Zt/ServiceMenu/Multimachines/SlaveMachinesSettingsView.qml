import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The slave machines: the feature switch, the slave types found on the bus, the RQ slaves' remote display and
// software version, and the reset of the slaves' configuration. A save starts the slaves' initialisation.
ConfigurationView {
    id: root

    readonly property int undefinedType: 65535
    readonly property var settings: currentConfig ? currentConfig.slaveMachinesSettings : null
    readonly property var manager: typeof machine !== "undefined" && machine !== null ? machine.slaveMachinesManager : null
    readonly property var firstSlave: manager ? manager.firstInstance : null
    readonly property var secondSlave: manager ? manager.secondInstance : null
    readonly property var firstDisplay: firstSlave && firstSlave.remoteDisplay !== undefined ? firstSlave.remoteDisplay : null
    readonly property var secondDisplay: secondSlave && secondSlave.remoteDisplay !== undefined
                                         ? secondSlave.remoteDisplay : null
    readonly property bool firstDisplayOn: firstDisplay !== null && firstDisplay.enabled
    readonly property bool secondDisplayOn: secondDisplay !== null && secondDisplay.enabled
    readonly property bool boardPlatform: typeof isBoardPlatform !== "undefined" && isBoardPlatform === true
    readonly property bool simulating: typeof isSimulatingColdProducts !== "undefined" && isSimulatingColdProducts === true
    readonly property bool secondSupported: typeof guiSettings !== "undefined" && guiSettings !== null
                                            && guiSettings.hasSecondSlaveMachineSupport

    objectName: "slaveMachinesSettingsView"
    action: MenuItem.ActionSlaveMachineSettings
    title: qsTr("Slave machines connection settings") + tr.bind
    subtitle: qsTr("Multi machines settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"

    content: TechnicalPageContent {
        id: page

        // The machines found on the bus, as (name, address) pairs.
        property var machines: []
        property int firstType: root.undefinedType
        property int secondType: root.undefinedType
        // Slaves still configured through the RQ step when the machine's configuration follows.
        property var pendingTypes: []

        function buildMachines() {
            var list = []
            var infos = root.manager ? root.manager.slaveMachinesInfoList : []
            for (var i = 0; i < infos.length; ++i)
                list.push({ name: infos[i].name, value: infos[i].address })
            machines = list
        }

        function typeOf(combo, fallback) {
            var entry = combo.currentModelItem
            return entry ? entry.value : fallback
        }

        function init() {
            var s = root.settings
            enabledRow.initialValue = s ? s.enabled : false
            enabledRow.checked = enabledRow.initialValue
            firstType = s ? s.firstSlaveMachineType : root.undefinedType
            secondType = s ? s.secondSlaveMachineType : root.undefinedType
            firstCombo.initialValue = s ? s.firstSlaveMachineName : ""
            firstCombo.reset()
            secondCombo.initialValue = s ? s.secondSlaveMachineName : ""
            secondCombo.reset()
            skipRow.initialValue = s ? s.skipProductCustomization : false
            skipRow.checked = skipRow.initialValue
        }

        function discardAll() {
            var text = qsTr("Restore data") + tr.bind
            logger.qmlEventLogParameter(text)
            guiManager.displayToast(text)
            init()
        }

        // A type is taken when it differs from both slaves' types or is none; any other pick discards the page.
        function picked(first) {
            var combo = first ? firstCombo : secondCombo
            var type = typeOf(combo, root.undefinedType)
            if (type === root.undefinedType || (type !== firstType && type !== secondType)) {
                if (first)
                    firstType = type
                else
                    secondType = type
                return
            }
            discardAll()
        }

        function askMachines() {
            if (root.manager && !root.simulating)
                root.manager.sendGetMachineOnCanRequest()
        }

        function switchDisplay(number, on) {
            var display = number === BaseSlaveMachine.FirstSlaveMachine ? root.firstDisplay : root.secondDisplay
            if (!display || !root.manager)
                return
            if (on) {
                display.enable()
                root.manager.selectedSlaveMachineForRemoteDisplay = number
            } else {
                display.disable()
                root.manager.selectedSlaveMachineForRemoteDisplay = BaseSlaveMachine.NoSlaveMachine
            }
        }

        function displaysOff() {
            if (root.firstDisplayOn)
                switchDisplay(BaseSlaveMachine.FirstSlaveMachine, false)
            if (root.secondDisplayOn)
                switchDisplay(BaseSlaveMachine.SecondSlaveMachine, false)
        }

        function showInfo(first) {
            infoDialog.first = first
            infoDialog.visible = true
        }

        function askReset() {
            globalConfirmDialog.title = qsTr("Reset slaves's configuration ?") + tr.bind
            globalConfirmDialog.text = qsTr("Do you wan't to reset the slaves's configuration ?") + tr.bind
            globalConfirmDialog.showConfirmButton = true
            globalConfirmDialog.showCancelButton = true
            globalConfirmDialog.target = resetQuestion
            globalConfirmDialog.show()
        }

        function store() {
            var s = root.settings
            var previous = [s.enabled, s.firstSlaveMachineType, s.secondSlaveMachineType, s.firstSlaveMachineName,
                            s.secondSlaveMachineName, s.skipProductCustomization]
            s.enabled = enabledRow.checked
            s.firstSlaveMachineType = firstType
            s.secondSlaveMachineType = root.secondSupported ? secondType : root.undefinedType
            s.firstSlaveMachineName = firstCombo.currentValue
            s.secondSlaveMachineName = root.secondSupported ? secondCombo.currentValue : ""
            s.skipProductCustomization = skipRow.checked
            if (!root.currentConfig.saveSlaveMachinesSettings()) {
                // The settings keep what is stored, the rows the edit; no slave is configured.
                s.enabled = previous[0]
                s.firstSlaveMachineType = previous[1]
                s.secondSlaveMachineType = previous[2]
                s.firstSlaveMachineName = previous[3]
                s.secondSlaveMachineName = previous[4]
                s.skipProductCustomization = previous[5]
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            guiManager.displayToast(qsTr("Slave machines settings saved") + tr.bind)
            logger.qmlEventLogParameter(qsTr("Slave machines settings save") + tr.bind)
            if (root.manager)
                root.manager.clearSlaveMachinesInitializationList()
            var first = s.firstSlaveMachineType
            var second = s.secondSlaveMachineType
            if (s.enabled && (first !== root.undefinedType || second !== root.undefinedType)) {
                initPopUp.open()
                var rq = false
                var types = [ first, second ]
                for (var i = 0; i < types.length; ++i) {
                    if (types[i] !== root.undefinedType && root.manager && root.manager.isSlaveRQ(types[i])) {
                        root.manager.configureRqSlaveMachine(types[i])
                        rq = true
                    }
                }
                if (rq)
                    configureTimer.restart()
                else
                    configureMachine()
            }
            init()
        }

        function configureMachine() {
            var s = root.settings
            if (s)
                machine.onConfigureSlaveMachines(s.firstSlaveMachineType, s.secondSlaveMachineType,
                                                 s.firstSlaveMachineName, s.secondSlaveMachineName)
        }

        function initializationResult(text) {
            guiManager.displayToast(text)
            if (root.manager && !root.manager.anyRequestedSlaveMachineForInitialization
                    && !root.manager.anySelectedSlaveMachineForInitialization)
                initPopUp.close()
        }

        modified: enabledRow.modified || firstCombo.modified || secondCombo.modified || skipRow.modified

        onPageCompleted: {
            if (root.simulating)
                buildMachines()
            init()
        }
        onPageShown: {
            if (!root.simulating)
                buildMachines()
            init()
        }
        onPageHidden: {
            displaysOff()
            infoDialog.visible = false
        }
        onSave: {
            if (!root.settings) {
                var warning = qsTr("Warning: Invalid SlaveMachinesSettings ! Save aborted.") + tr.bind
                logger.qmlEventLogParameter(warning)
                guiManager.displayToast(warning)
                return
            }
            guiManager.displayToast(qsTr("Going to save Slave machines settings") + tr.bind)
            saveTimer.restart()
        }
        onDiscard: discardAll()

        Timer {
            id: saveTimer

            objectName: "slaveMachinesSaveDelay"
            interval: 2500
            onTriggered: page.store()
        }
        Timer {
            id: configureTimer

            objectName: "slaveMachinesConfigureDelay"
            interval: 5000
            onTriggered: page.configureMachine()
        }
        QtObject {
            id: resetQuestion

            function confirmed() {
                if (root.manager)
                    root.manager.resetSlavesConfiguration()
            }
        }
        Connections {
            target: firstCombo.comboBox
            function onListeningChanged() {
                if (firstCombo.comboBox.listening)
                    page.askMachines()
            }
        }
        Connections {
            target: secondCombo.comboBox
            function onListeningChanged() {
                if (secondCombo.comboBox.listening)
                    page.askMachines()
            }
        }
        Connections {
            target: root.manager
            enabled: page.visible && root.manager !== null
            function onSlaveMachinesInfoListChanged() {
                if (!root.simulating)
                    page.buildMachines()
            }
            function onRequestedSlaveMachineListForInitializationChanged() {
                if (root.manager.anyRequestedSlaveMachineForInitialization)
                    initPopUp.open()
            }
            function onSelectedSlaveMachineForInitializationChanged() {
                if (root.manager.anyRequestedSlaveMachineForInitialization
                        || root.manager.anySelectedSlaveMachineForInitialization)
                    initPopUp.open()
                else
                    initPopUp.close()
            }
            function onSlaveMachineInitialized(name) {
                page.initializationResult(qsTr("Slave machine %1 successfully initialized").arg(name) + tr.bind)
            }
            function onSlaveMachineInitializationFailed(name) {
                page.initializationResult(qsTr("Slave machine %1 initialization failed").arg(name) + tr.bind)
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: enabledRow

                objectName: "slaveMachinesEnabled"
                width: parent.width
                enabled: root.manager !== null
                label: qsTr("Slave machines management") + tr.bind
                onCheckedChangedByUser: {
                    if (checked)
                        page.askMachines()
                }
            }
            TechnicalComboBoxWithDialogRow {
                id: firstCombo

                objectName: "firstSlaveMachineType"
                width: parent.width
                label: qsTr("Slave 1 machine type") + tr.bind
                dialogTitle: label
                dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                model: page.machines
                labelPropertyName: "name"
                onSelectionChangedByUser: page.picked(true)
            }
            TechnicalButtonRow {
                objectName: "firstRemoteDisplay"
                visible: root.boardPlatform && root.firstSlave !== null && root.firstSlave.isSlaveRQ
                width: parent.width
                label: qsTr("Remote display RQ Slave 1") + tr.bind
                buttonText: root.firstDisplayOn ? qsTr("Disable") + tr.bind : qsTr("Enable") + tr.bind
                button.enabled: root.manager !== null && root.manager.isFirstSlaveMachineActive && !root.secondDisplayOn
                onClicked: page.switchDisplay(BaseSlaveMachine.FirstSlaveMachine, !root.firstDisplayOn)
            }
            TechnicalButtonRow {
                objectName: "firstSlaveInfo"
                visible: root.boardPlatform && root.firstSlave !== null && root.firstSlave.isSlaveRQ
                width: parent.width
                label: qsTr("Slave info of RQ of first RQ slave machine connected") + tr.bind
                buttonText: qsTr("Slave info RQ Slave 1") + tr.bind
                button.enabled: !root.firstDisplayOn && !root.secondDisplayOn
                onClicked: page.showInfo(true)
            }
            TechnicalComboBoxWithDialogRow {
                id: secondCombo

                objectName: "secondSlaveMachineType"
                visible: root.secondSupported
                width: parent.width
                label: qsTr("Slave 2 machine type") + tr.bind
                dialogTitle: label
                dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                model: page.machines
                labelPropertyName: "name"
                onSelectionChangedByUser: page.picked(false)
            }
            TechnicalButtonRow {
                objectName: "secondRemoteDisplay"
                visible: root.secondSupported && root.boardPlatform && root.secondSlave !== null
                         && root.secondSlave.isSlaveRQ
                width: parent.width
                label: qsTr("Remote display RQ Slave 2") + tr.bind
                buttonText: root.secondDisplayOn ? qsTr("Disable") + tr.bind : qsTr("Enable") + tr.bind
                button.enabled: root.manager !== null && root.manager.isSecondSlaveMachineActive && !root.firstDisplayOn
                onClicked: page.switchDisplay(BaseSlaveMachine.SecondSlaveMachine, !root.secondDisplayOn)
            }
            TechnicalButtonRow {
                objectName: "secondSlaveInfo"
                visible: root.secondSupported && root.boardPlatform && root.secondSlave !== null
                         && root.secondSlave.isSlaveRQ
                width: parent.width
                label: qsTr("Slave info of RQ of second RQ slave machine connected") + tr.bind
                buttonText: qsTr("Slave info RQ Slave 2") + tr.bind
                button.enabled: !root.firstDisplayOn && !root.secondDisplayOn
                onClicked: page.showInfo(false)
            }
            TechnicalButtonRow {
                objectName: "resetSlavesConfiguration"
                visible: root.boardPlatform
                width: parent.width
                label: qsTr("Reset slave's configuration") + tr.bind
                buttonText: qsTr("Reset") + tr.bind
                button.enabled: !root.firstDisplayOn && !root.secondDisplayOn
                onClicked: page.askReset()
            }
            TechnicalCheckBoxRow {
                id: skipRow

                objectName: "skipProductCustomization"
                width: parent.width
                label: qsTr("Skip product nutritional information") + tr.bind
            }
            RemoteDisplayUI {
                objectName: "slaveMachinesRemoteDisplay"
                width: parent.width
                remoteDisplay: root.manager === null ? null
                               : root.manager.selectedSlaveMachineForRemoteDisplay === BaseSlaveMachine.FirstSlaveMachine
                                 ? root.firstDisplay
                                 : root.manager.selectedSlaveMachineForRemoteDisplay === BaseSlaveMachine.SecondSlaveMachine
                                   ? root.secondDisplay : null
            }
        }

        Rectangle {
            id: infoDialog

            property bool first: true
            readonly property var slave: first ? root.firstSlave : root.secondSlave

            objectName: "slaveInfoDialog"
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

                x: 20
                y: 20
                width: parent.width - 40
                spacing: 10

                Text {
                    objectName: "slaveInfoText"
                    width: parent.width
                    wrapMode: Text.Wrap
                    font.pixelSize: 20
                    text: (infoDialog.first ? qsTr("RQ first RQ Slave machine software version:") + tr.bind
                                            : qsTr("RQ second RQ Slave machine software version:") + tr.bind)
                          + " " + (infoDialog.slave ? infoDialog.slave.slaveSoftwareVersion : "")
                }
                TechnicalButton {
                    objectName: "slaveInfoClose"
                    text: qsTr("close") + tr.bind
                    onClicked: infoDialog.visible = false
                }
            }
        }

        Rectangle {
            id: initPopUp

            function open() {
                visible = true
                limit.restart()
            }

            function close() {
                limit.stop()
                visible = false
            }

            objectName: "slaveMachinesInitializationPopUp"
            visible: false
            z: 11
            width: Math.min(parent.width, 700)
            height: 120
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40
            color: "white"
            border.color: "#737D8C"
            border.width: 2
            radius: 6

            Text {
                anchors.centerIn: parent
                width: parent.width - 40
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 22
                text: qsTr("Slave machines initialization started, please wait...") + tr.bind
            }
            Timer {
                id: limit

                interval: 60000
                onTriggered: initPopUp.close()
            }
        }
    }
}
