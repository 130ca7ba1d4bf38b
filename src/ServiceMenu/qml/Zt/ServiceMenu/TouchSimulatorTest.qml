import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "Components"

// The touch simulator behind its page password: plays a script of the simulator folder (a number of cycles or
// endlessly), records a new one or deletes one. Playing and recording start 10 seconds after the touch, so that
// the technician can leave the menu first; they go on once the page is left. Without the touch player or recorder
// (the touch simulator switched off) their buttons stay disabled.
ConfigurationView {
    id: root

    readonly property QtObject player: typeof eventSimulator !== "undefined" ? eventSimulator : null
    readonly property QtObject recorder: typeof eventRecorder !== "undefined" ? eventRecorder : null
    readonly property QtObject files: typeof fileSystemUtility !== "undefined" ? fileSystemUtility : null
    readonly property string scriptsFolder: typeof SimulatorScriptsPath !== "undefined" && SimulatorScriptsPath
                                            ? SimulatorScriptsPath : ""
    // The wait before a script plays or a recording starts, in milliseconds.
    property int startDelay: 10000
    // What starts once the wait is over: the script and its cycles (0: endlessly).
    property string pendingScript: ""
    property int pendingCycles: 0

    function startScript(script, cycles) {
        pendingScript = script
        pendingCycles = cycles
        guiManager.displayToast(qsTr("Starting script in 10 seconds") + tr.bind)
        playTimer.restart()
    }

    function startRecording() {
        guiManager.displayToast(qsTr("Starting recording in 10 seconds") + tr.bind)
        recordTimer.restart()
    }

    objectName: "touchSimulatorTest"
    title: qsTr("Finger simulator tests") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: false

    Timer {
        id: playTimer

        objectName: "touchScriptTimer"
        interval: root.startDelay
        onTriggered: {
            var script = root.pendingScript
            var cycles = root.pendingCycles
            root.pendingScript = ""
            if (root.player === null || script === "")
                return
            guiManager.displayToast(qsTr("Touch simulation script starting!") + tr.bind)
            if (cycles > 0)
                root.player.startPlaying(script, cycles)
            else
                root.player.startPlayingInfinitely(script)
        }
    }

    Timer {
        id: recordTimer

        objectName: "touchRecordTimer"
        interval: root.startDelay
        onTriggered: {
            if (root.recorder === null)
                return
            guiManager.displayToast(qsTr("Recording starting!") + tr.bind)
            root.recorder.startRecording()
            if (root.contentItem && typeof root.contentItem.refresh === "function")
                root.contentItem.refresh()
        }
    }

    content: TechnicalPageContent {
        id: page

        function refresh() {
            browser.update()
        }

        function askDelete() {
            globalConfirmDialog.title = qsTr("Confirmation") + tr.bind
            globalConfirmDialog.text = qsTr("Delete the file?") + tr.bind
            globalConfirmDialog.target = deleteQuestion
            globalConfirmDialog.show()
        }

        function openSettings() {
            infiniteRow.initialValue = true
            infiniteRow.reset()
            cyclesRow.initialValue = 100
            cyclesRow.reset()
            settingsDialog.show()
        }

        // Scripts imported or recorded meanwhile show.
        onPageShown: browser.update()
        onPageHidden: {
            settingsDialog.close()
            lock.lock()
        }

        QtObject {
            id: deleteQuestion

            function confirmed() {
                var file = browser.selectedFile
                if (file === "" || root.files === null)
                    return
                if (!root.files.deleteFile(file, FileSystemUtility.SimulatorFolder))
                    guiManager.displayToast(qsTr("Deleting file failed") + tr.bind)
                browser.clearSelection()
                browser.update()
            }
        }

        PagePasswordLock {
            id: lock

            objectName: "touchSimulatorLock"
            width: parent.width
            height: 100
            password: ServiceMenuModule.TouchSimulatorPassword
            keyboardEchoMode: TextInput.PasswordEchoOnEdit
        }

        Column {
            objectName: "touchSimulatorScripts"
            width: parent.width
            visible: lock.unlocked
            spacing: 20

            Text {
                width: parent.width
                text: qsTr("Select the script to use.") + tr.bind
                font.pixelSize: 24
                color: typeof techStyle !== "undefined" && techStyle && techStyle.darkColor1 !== undefined
                       ? techStyle.darkColor1 : "black"
            }
            ZTFileBrowser {
                id: browser

                objectName: "touchScriptBrowser"
                width: parent.width
                height: 400
                rootFolder: root.scriptsFolder
                nameFilters: [ "*.txt" ]
                showFiles: true
                showDirsFirst: true
            }
            Row {
                id: buttons

                readonly property real buttonWidth: (width - 2 * spacing) / 3
                // The three labels hold on their buttons side by side.
                readonly property int pixelSize: Math.round((typeof techStyle !== "undefined" && techStyle
                                                             && techStyle.body1FontPixelSize !== undefined
                                                             ? techStyle.body1FontPixelSize : 20) * 0.7)

                width: parent.width
                spacing: 20

                TechnicalButton {
                    objectName: "startScript"
                    width: buttons.buttonWidth
                    height: 70
                    pixelSize: buttons.pixelSize
                    enabled: root.player !== null && browser.isFileSelected
                    text: qsTr("Start script") + tr.bind
                    onClicked: page.openSettings()
                }
                TechnicalButton {
                    objectName: "recordScript"
                    width: buttons.buttonWidth
                    height: 70
                    pixelSize: buttons.pixelSize
                    enabled: root.recorder !== null && !root.recorder.isRecording
                    text: qsTr("Record script file") + tr.bind
                    onClicked: root.startRecording()
                }
                TechnicalButton {
                    objectName: "deleteScript"
                    width: buttons.buttonWidth
                    height: 70
                    pixelSize: buttons.pixelSize
                    enabled: browser.isFileSelected
                    text: qsTr("Delete script file") + tr.bind
                    onClicked: page.askDelete()
                }
            }
        }

        ZTConfirmDialog {
            id: settingsDialog

            objectName: "simulationSettingsDialog"
            parent: page.Window.window ? page.Window.window.contentItem : page
            title: qsTr("Simulation Settings") + tr.bind
            width: 800
            height: 420
            onConfirmed: root.startScript(browser.selectedFile, infiniteRow.checked ? 0 : Math.round(cyclesRow.value))

            Column {
                anchors.top: parent.top
                width: parent.width
                spacing: 10

                TechnicalCheckBoxRow {
                    id: infiniteRow

                    objectName: "repeatInfinitely"
                    width: parent.width
                    label: qsTr("Repeat infinitly") + tr.bind
                    description: qsTr("set if iteration never finish") + tr.bind
                    initialValue: true
                }
                TechnicalPickerWithKeypadRow {
                    id: cyclesRow

                    objectName: "scriptCycles"
                    width: parent.width
                    visible: !infiniteRow.checked
                    label: qsTr("Cycles") + tr.bind
                    description: qsTr("set repeater number") + tr.bind
                    keypadTitle: label
                    min: 1
                    max: 5000
                    initialValue: 100
                }
            }
        }
    }
}
