import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The RQ slaves' remote displays: one switch per slave and the display of the switched-on one. Leaving the page
// switches both off.
BaseView {
    id: root

    readonly property var manager: typeof machine !== "undefined" && machine !== null ? machine.slaveMachinesManager : null
    readonly property var firstSlave: manager ? manager.firstInstance : null
    readonly property var secondSlave: manager ? manager.secondInstance : null
    readonly property var firstDisplay: firstSlave && firstSlave.remoteDisplay !== undefined ? firstSlave.remoteDisplay : null
    readonly property var secondDisplay: secondSlave && secondSlave.remoteDisplay !== undefined
                                         ? secondSlave.remoteDisplay : null
    readonly property bool firstDisplayOn: firstDisplay !== null && firstDisplay.enabled
    readonly property bool secondDisplayOn: secondDisplay !== null && secondDisplay.enabled
    readonly property bool boardPlatform: typeof isBoardPlatform !== "undefined" && isBoardPlatform === true
    readonly property bool rqActive: manager !== null
                                     && ((firstSlave !== null && firstSlave.isSlaveRQ && manager.isFirstSlaveMachineActive)
                                         || (secondSlave !== null && secondSlave.isSlaveRQ
                                             && manager.isSecondSlaveMachineActive))

    objectName: "rqRemoteDisplayView"
    action: MenuItem.ActionRqRemoteDisplayItem
    title: qsTr("Rq slave machines remote display") + tr.bind
    subtitle: qsTr("Show Rq slave machines remote display") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: false
    hidden: !(typeof guiSettings !== "undefined" && guiSettings !== null && guiSettings.isSnackAndFoodMachineSupported)
    availabilityCondition: boardPlatform && rqActive
    onAvailabilityErrorTriggered: guiManager.displayToast(
                                      qsTr("Not allowed on this operating system or a Rq Slave machine is not configured or not available")
                                      + tr.bind)

    content: Component {
        TechnicalPageContent {
            id: page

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

            onPageHidden: {
                if (root.firstDisplayOn)
                    switchDisplay(BaseSlaveMachine.FirstSlaveMachine, false)
                if (root.secondDisplayOn)
                    switchDisplay(BaseSlaveMachine.SecondSlaveMachine, false)
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                TechnicalButtonRow {
                    objectName: "firstRemoteDisplay"
                    width: parent.width
                    label: qsTr("Remote display RQ Slave 1") + tr.bind
                    buttonText: root.firstDisplayOn ? qsTr("Disable") + tr.bind : qsTr("Enable") + tr.bind
                    button.enabled: root.firstDisplay !== null && root.manager.isFirstSlaveMachineActive
                                    && !root.secondDisplayOn
                    onClicked: page.switchDisplay(BaseSlaveMachine.FirstSlaveMachine, !root.firstDisplayOn)
                }
                TechnicalButtonRow {
                    objectName: "secondRemoteDisplay"
                    width: parent.width
                    label: qsTr("Remote display RQ Slave 2") + tr.bind
                    buttonText: root.secondDisplayOn ? qsTr("Disable") + tr.bind : qsTr("Enable") + tr.bind
                    button.enabled: root.secondDisplay !== null && root.manager.isSecondSlaveMachineActive
                                    && !root.firstDisplayOn
                    onClicked: page.switchDisplay(BaseSlaveMachine.SecondSlaveMachine, !root.secondDisplayOn)
                }
                RemoteDisplayUI {
                    objectName: "rqRemoteDisplay"
                    width: parent.width
                    remoteDisplay: root.manager === null ? null
                                   : root.manager.selectedSlaveMachineForRemoteDisplay === BaseSlaveMachine.FirstSlaveMachine
                                     ? root.firstDisplay
                                     : root.manager.selectedSlaveMachineForRemoteDisplay === BaseSlaveMachine.SecondSlaveMachine
                                       ? root.secondDisplay : null
                }
            }
        }
    }
}
