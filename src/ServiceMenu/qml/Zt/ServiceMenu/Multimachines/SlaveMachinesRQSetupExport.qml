import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../Components"

// Transfers an RQ slave's set-up file between the slave and the USB stick: the export writes a ".stp" file into the
// chosen folder, the import (importMode) sends the chosen file to the slave. A progress dialog follows the slave's
// transfer signals. The pages of each slave set slaveMachine and their action and title.
BaseView {
    id: root

    // The slave these pages transfer for, and the slave selected while a page is visible.
    property int slaveMachine: BaseSlaveMachine.NoSlaveMachine
    property int selectedSlaveMachineForSetupManagement: BaseSlaveMachine.NoSlaveMachine
    property bool importMode: false

    readonly property var manager: typeof machine !== "undefined" && machine !== null ? machine.slaveMachinesManager : null
    readonly property var slave: manager === null ? null
                                 : slaveMachine === BaseSlaveMachine.FirstSlaveMachine ? manager.firstInstance
                                 : slaveMachine === BaseSlaveMachine.SecondSlaveMachine ? manager.secondInstance : null
    readonly property bool slaveActive: manager !== null
                                        && (slaveMachine === BaseSlaveMachine.FirstSlaveMachine
                                            ? manager.isFirstSlaveMachineActive
                                            : slaveMachine === BaseSlaveMachine.SecondSlaveMachine
                                              && manager.isSecondSlaveMachineActive)
    readonly property bool downloading: manager !== null && manager.slaveMachineRequests !== null
                                        && manager.slaveMachineRequests.isDowloadingPricesOrNamesOnSlaveMachines
    readonly property bool boardPlatform: typeof isBoardPlatform !== "undefined" && isBoardPlatform === true
    readonly property QtObject files: typeof fileSystemUtility !== "undefined" ? fileSystemUtility : null
    readonly property bool usbAvailable: files !== null && files.usbDeviceAvailable

    saveDiscardVisible: false
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    availabilityCondition: boardPlatform && slave !== null && slave.isSlaveRQ && slaveActive && !downloading
    onAvailabilityErrorTriggered: guiManager.displayToast(
                                      qsTr("Not allowed on this operating system or a Rq Slave machine is not configured or not available")
                                      + tr.bind)
    onVisibleChanged: selectedSlaveMachineForSetupManagement = visible ? slaveMachine
                                                                       : BaseSlaveMachine.NoSlaveMachine

    content: Component {
        TechnicalPageContent {
            id: page

            function ask() {
                globalConfirmDialog.title = root.importMode ? qsTr("Importing") + tr.bind : qsTr("Exporting") + tr.bind
                globalConfirmDialog.text = root.importMode
                        ? qsTr("This operation will import RQ Slave machine Setup to send it to Slave machine.\nContinue?")
                          + tr.bind
                        : qsTr("This operation will export RQ Slave machine Setup.\nContinue?") + tr.bind
                globalConfirmDialog.showConfirmButton = true
                globalConfirmDialog.showCancelButton = true
                globalConfirmDialog.target = question
                globalConfirmDialog.show()
            }

            function start() {
                var started = false
                if (root.importMode) {
                    started = monitoringTools.importSetup(root.slaveMachine, browser.selectedFile)
                } else {
                    var folder = browser.selectedFolder !== "" ? browser.selectedFolder : browser.folder
                    started = monitoringTools.exportSetup(root.slaveMachine, folder)
                }
                if (!started) {
                    guiManager.displayToast(root.importMode
                                            ? qsTr("Failed to import RQ Slave machine setup") + tr.bind
                                            : qsTr("Failed to export RQ Slave machine setup") + tr.bind)
                    return
                }
                progress.title = root.importMode ? qsTr("Importing progression") + tr.bind
                                                 : qsTr("Exporting progression") + tr.bind
                progress.begin("", 0)
            }

            onPageHidden: progress.finish()
            onPageDestruction: progress.finish()

            QtObject {
                id: question

                function confirmed() {
                    page.start()
                }
            }

            Connections {
                target: root.slave
                enabled: page.visible && root.slave !== null
                ignoreUnknownSignals: true
                function onRqExportStarted(percentage, message) {
                    if (!root.importMode)
                        progress.begin(message, percentage)
                }
                function onUpdatePercentageDataReceived(percentage) {
                    if (!root.importMode)
                        progress.percentage = percentage
                }
                function onRqExportCompleted(result, message) {
                    if (root.importMode)
                        return
                    var success = result !== 0
                    if (success)
                        success = monitoringTools.saveSetup(root.slaveMachine)
                    progress.complete(success, message)
                    browser.update()
                }
                function onRqImportStarted(percentage, message) {
                    if (root.importMode)
                        progress.begin(message, percentage)
                }
                function onUpdatePercentageDataTransmitted(percentage) {
                    if (root.importMode)
                        progress.percentage = percentage
                }
                function onRqImportCompleted(result, message) {
                    if (root.importMode)
                        progress.complete(result !== 0, message)
                }
            }

            Column {
                width: parent.width
                spacing: 20
                topPadding: 20

                Text {
                    objectName: "setupTransferPrompt"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 24
                    text: !root.usbAvailable ? qsTr("Please plug in an USB Stick") + tr.bind
                          : root.importMode ? qsTr("Choose the folder where to import the RQ slave machine setup") + tr.bind
                          : qsTr("Choose the folder where to export the RQ slave machine setup") + tr.bind
                }
                ZTFileBrowser {
                    id: browser

                    objectName: "setupTransferBrowser"
                    visible: root.usbAvailable
                    width: parent.width - 40
                    height: 360
                    anchors.horizontalCenter: parent.horizontalCenter
                    rootFolder: root.files ? root.files.usbImportExportPath : ""
                    nameFilters: [ "*.stp" ]
                    showFiles: true
                }
                Row {
                    visible: root.usbAvailable
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 20

                    TechnicalButton {
                        objectName: "setupTransferButton"
                        width: 400
                        height: 70
                        enabled: !root.downloading && (!root.importMode || browser.isFileSelected)
                        text: root.importMode ? qsTr("Import RQ Slave machine setup") + tr.bind
                                              : qsTr("Export RQ Slave machine setup") + tr.bind
                        onClicked: page.ask()
                    }
                    TechnicalButton {
                        objectName: "setupTransferEject"
                        width: 300
                        height: 70
                        text: qsTr("Eject USB") + tr.bind
                        onClicked: root.files.ejectUsb()
                    }
                }
            }

            Rectangle {
                id: progress

                property string title: ""
                property string text: ""
                property int percentage: 0
                property color stateColor: "#3a6ea5"
                property color textColor: "black"

                function begin(message, value) {
                    text = message
                    percentage = value
                    stateColor = "#3a6ea5"
                    textColor = "black"
                    hideTimer.stop()
                    visible = true
                    guiManager.serviceMenuModule.isIgnoreInactivityTimer = true
                }

                function complete(success, message) {
                    text = message
                    stateColor = success ? "green" : "red"
                    textColor = stateColor
                    visible = true
                    hideTimer.restart()
                }

                function finish() {
                    hideTimer.stop()
                    if (visible) {
                        visible = false
                        guiManager.serviceMenuModule.isIgnoreInactivityTimer = false
                    }
                }

                objectName: "setupTransferProgress"
                visible: false
                z: 10
                width: Math.min(parent.width - 40, 700)
                height: 220
                anchors.horizontalCenter: parent.horizontalCenter
                y: 60
                color: "white"
                border.color: "#737D8C"
                border.width: 2
                radius: 6

                Timer {
                    id: hideTimer

                    interval: 2000
                    onTriggered: progress.finish()
                }
                Column {
                    x: 20
                    y: 20
                    width: parent.width - 40
                    spacing: 16

                    Text {
                        objectName: "setupTransferProgressTitle"
                        width: parent.width
                        font.pixelSize: 24
                        font.bold: true
                        text: progress.title
                    }
                    Text {
                        objectName: "setupTransferProgressText"
                        width: parent.width
                        wrapMode: Text.Wrap
                        font.pixelSize: 20
                        color: progress.textColor
                        text: progress.text
                    }
                    Rectangle {
                        width: parent.width
                        height: 30
                        color: "#E0E0E0"

                        Rectangle {
                            objectName: "setupTransferProgressBar"
                            width: parent.width * Math.max(0, Math.min(100, progress.percentage)) / 100
                            height: parent.height
                            color: progress.stateColor
                        }
                    }
                }
            }
        }
    }
}
