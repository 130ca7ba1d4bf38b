import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// Actions sent to the cloud through the integrated connectivity box; each waits up to five seconds for the box's
// answer of type "action".
BaseView {
    id: root

    readonly property QtObject televend: typeof Televend !== "undefined" && Televend ? Televend : null
    readonly property bool vamConnected: televend !== null && televend.vamConnected
    // The wait for an action's answer.
    property int answerTimeout: 5000

    objectName: "televendActions"
    action: MenuItem.ActionTelevendActions
    title: qsTr("Integrated connectivity box actions") + tr.bind
    subtitle: (vamConnected ? qsTr("Press a button to send the associated action")
                            : qsTr("Buttons are disabled because VAM application module was disconnected")) + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: false
    hidden: televend === null
    availabilityCondition: televend !== null && televend.vamConnected && televend.isActivated
    onAvailabilityErrorTriggered: guiManager.displayToast(qsTr("VMC application module must be connected") + tr.bind)

    content: Component {
        TechnicalPageContent {
            id: page

            property bool waiting: false

            function setLock(active) {
                if (root.pageLock.active === active)
                    return
                root.pageLock.message = active ? QT_TRANSLATE_NOOP("ServiceMenuTree",
                                                                   "Please wait, ICB action in progress") : ""
                root.pageLock.active = active
            }

            function send(name) {
                if (!root.televend || waiting)
                    return
                waiting = true
                setLock(true)
                guiManager.displayToast(qsTr("Please wait") + tr.bind)
                answerTimer.restart()
                root.televend[name]()
            }

            function finish(text) {
                answerTimer.stop()
                waiting = false
                setLock(false)
                guiManager.displayToast(text)
            }

            objectName: "televendActionsBody"
            enabled: root.vamConnected
            onPageDestruction: setLock(false)

            Timer {
                id: answerTimer

                interval: root.answerTimeout
                onTriggered: page.finish(qsTr("Timeout. No answer from remote server.") + tr.bind)
            }

            Connections {
                target: root.televend
                ignoreUnknownSignals: true

                function onAckReceived(type) {
                    if (page.waiting && type === "action")
                        page.finish(qsTr("Action succeeded") + tr.bind)
                }
                function onNakReceived(type) {
                    if (page.waiting && type === "action")
                        page.finish(qsTr("Action failed") + tr.bind)
                }
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                Text {
                    objectName: "cloudWarning"
                    width: parent.width
                    visible: root.vamConnected && !root.televend.isCloudConnected
                    wrapMode: Text.Wrap
                    color: "coral"
                    font.pixelSize: 20
                    text: qsTr("Warning: cloud connection is not established.") + tr.bind
                }
                Text {
                    objectName: "storedWarning"
                    width: parent.width
                    visible: root.vamConnected && !root.televend.isCloudConnected
                    wrapMode: Text.Wrap
                    color: "coral"
                    font.pixelSize: 20
                    text: qsTr("Your actions will be stored locally and sent when the connection will be established.")
                          + tr.bind
                }
                Repeater {
                    model: [
                        { name: "cashCollection", call: "sendActionCashCollection",
                          label: QT_TR_NOOP("Cash collection"), help: QT_TR_NOOP("Send cash collection action to cloud") },
                        { name: "refill", call: "sendActionRefill",
                          label: QT_TR_NOOP("Refill"), help: QT_TR_NOOP("Send refill action to cloud") },
                        { name: "pullConfiguration", call: "sendActionPullConfiguration",
                          label: QT_TR_NOOP("Pull configuration"), help: QT_TR_NOOP("Send pull configuration action to cloud") },
                        { name: "pullPrices", call: "sendActionPullPrices",
                          label: QT_TR_NOOP("Pull prices"), help: QT_TR_NOOP("Send pull prices action to cloud") }
                    ]

                    TechnicalButtonRow {
                        objectName: modelData.name
                        width: parent.width
                        enabled: !page.waiting
                        label: qsTr(modelData.label) + tr.bind
                        description: qsTr(modelData.help) + tr.bind
                        buttonText: qsTr("Send") + tr.bind
                        onClicked: page.send(modelData.call)
                    }
                }
            }
        }
    }
}
