import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "Components"

// The software update through the updater process: the running and offered versions, the checks from a USB
// folder or an FTP server and the update itself, shown behind a modal layer until the updater reports its
// result. Only while the updater is connected; the FTP password is masked and never logged.
BaseView {
    id: root

    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property bool debugMode: typeof isDebugMode !== "undefined" && isDebugMode === true
    readonly property QtObject link: typeof updater !== "undefined" ? updater : null
    readonly property QtObject status: typeof updaterStatus !== "undefined" ? updaterStatus : null
    readonly property bool connected: link !== null && link.isConnected

    objectName: "updateView"
    action: MenuItem.ActionSwUpdate
    title: qsTr("SW Update") + tr.bind
    subtitle: qsTr("Updater status") + " => " + (connected ? qsTr("available") : qsTr("unavailable")) + tr.bind
    saveDiscardVisible: false
    availabilityCondition: hasConfiguration && debugMode
    onAvailabilityErrorTriggered: guiManager.displayToast(qsTr("Not implemented yet") + tr.bind)

    // A version row: the running version, then the button of the offered one or "No updates found".
    component UpdateVersionRow: Item {
        id: versionRow

        property alias label: versionText.label
        property alias description: versionText.description
        property alias currentVersion: versionText.text
        property bool available: false
        property string buttonText: ""
        property bool buttonEnabled: true

        signal clicked()

        height: Math.max(versionText.height, 60)

        TechnicalLabelTextRow {
            id: versionText

            objectName: "versionText"
            width: parent.width * 0.45
            controlWidth: width * 0.3
        }

        Item {
            x: versionText.width + 10
            width: parent.width - x
            height: 60

            Text {
                objectName: "noUpdates"
                anchors.verticalCenter: parent.verticalCenter
                x: 10
                visible: !versionRow.available
                text: qsTr("No updates found") + tr.bind
                font.pixelSize: versionText.labelPixelSize
                color: versionText.labelColor
            }
            TechnicalButton {
                objectName: "updateButton"
                anchors.fill: parent
                anchors.margins: 5
                visible: versionRow.available
                enabled: versionRow.buttonEnabled
                text: versionRow.buttonText
                onClicked: versionRow.clicked()
            }
        }
    }

    content: TechnicalPageContent {
        id: page

        readonly property QtObject status: root.status
        readonly property QtObject confirmation: typeof globalConfirmDialog !== "undefined" ? globalConfirmDialog
                                                                                              : null
        readonly property bool downgrade: status !== null && status.applicationUpdateIsDowngrade
        // Whether an update was started or is reported under way, until its result.
        property bool updating: false
        readonly property int textSize: typeof techStyle !== "undefined" && techStyle
                                        && techStyle.body1FontPixelSize !== undefined ? techStyle.body1FontPixelSize
                                                                                      : 20
        property string progressText: ""

        function toast(text) {
            guiManager.displayToast(text)
        }

        function setIgnoreInactivity(ignore) {
            if (guiManager.serviceMenuModule)
                guiManager.serviceMenuModule.isIgnoreInactivityTimer = ignore
        }

        function beginUpdate() {
            progressText = qsTr("Updating...") + tr.bind
            updating = true
            setIgnoreInactivity(true)
        }

        function endUpdate(result) {
            if (updating)
                setIgnoreInactivity(false)
            updating = false
            toast(result === 0 ? qsTr("Update succeed") + tr.bind
                               : qsTr("Update failed with error ") + result + tr.bind)
        }

        function followProgress() {
            var state = status.updatingState
            if (state !== UpdaterStatus.Downloading && state !== UpdaterStatus.Installing)
                return
            if (!updating)
                beginUpdate()
            progressText = state === UpdaterStatus.Downloading
                    ? qsTr("Downloading...  ") + status.updatingProgress + "%" + tr.bind
                    : qsTr("Installing...") + tr.bind
        }

        function askApplicationUpdate() {
            if (!confirmation)
                return
            confirmation.title = downgrade ? qsTr("Downgrade Application") + tr.bind
                                           : qsTr("Update Application") + tr.bind
            confirmation.text = downgrade
                    ? qsTr("Are you sure you want to downgrade? \n The application will be restarted") + tr.bind
                    : qsTr("Are you sure you want to update? \n The application will be restarted") + tr.bind
            confirmation.target = page
            confirmation.show()
        }

        // The shared confirmation's answer to the application update.
        function confirmed() {
            if (root.link && root.link.startApplicationUpdate())
                beginUpdate()
        }

        function startUpdaterUpdate() {
            if (root.link && root.link.startUpdaterUpdate())
                beginUpdate()
        }

        // The folder chosen on the stick becomes the update location and is checked at once.
        function checkFolder(folderUrl) {
            status.localUpdateUrl = folderUrl
            if (String(status.localUpdateUrl) === "" || String(status.localUpdateUrl) !== String(folderUrl))
                return
            status.updateLocationType = UpdaterStatus.LocalFile
            root.link.sendUpdateParameters()
            root.link.checkLocalUpdates()
        }

        function checkRemote() {
            var port = parseInt(portRow.textFieldText, 10)
            status.ftpPort = isNaN(port) ? 0 : port
            status.updateLocationType = UpdaterStatus.Ftp
            root.link.sendUpdateParameters()
            root.link.checkRemoteUpdates()
        }

        function folderText(url) {
            return decodeURIComponent(String(url).replace(/^file:\/\//, ""))
        }

        onPageShown: {
            if (!root.connected)
                toast(qsTr("Updater is not available") + tr.bind)
            else if (status)
                followProgress()
        }
        onPageDestruction: {
            if (updating)
                setIgnoreInactivity(false)
        }

        Connections {
            target: page.status

            function onUpdatingValueChanged() {
                page.followProgress()
            }

            function onNewUpdateResultReceived(target, result) {
                page.endUpdate(result)
            }
        }

        Column {
            id: rows

            objectName: "updateRows"
            width: parent.width
            spacing: root.vSpacing
            enabled: root.connected && page.status !== null
            opacity: enabled ? 1 : 0.5

            Text {
                objectName: "versionSection"
                text: qsTr("Version") + tr.bind
                font.pixelSize: page.textSize
                font.bold: true
            }

            UpdateVersionRow {
                objectName: "applicationVersion"
                width: parent.width
                label: qsTr("Application") + tr.bind
                description: qsTr("Application version") + tr.bind
                currentVersion: page.status ? page.status.applicationCurrentVersion : ""
                available: page.status !== null && page.status.applicationUpdateAvailable
                buttonText: (page.downgrade ? qsTr("Confirm downgrade to ") : qsTr("Confirm update to "))
                            + (page.status ? page.status.applicationUpdateVersion : "") + tr.bind
                onClicked: page.askApplicationUpdate()
            }

            UpdateVersionRow {
                objectName: "updaterVersion"
                width: parent.width
                label: qsTr("Updater") + tr.bind
                description: qsTr("Updater version") + tr.bind
                currentVersion: page.status ? page.status.updaterCurrentVersion : ""
                available: page.status !== null && page.status.updaterUpdateAvailable
                buttonText: qsTr("update to ") + (page.status ? page.status.updaterUpdateVersion : "") + tr.bind
                onClicked: page.startUpdaterUpdate()
            }

            // Shown for information: nothing installs the translations from here.
            UpdateVersionRow {
                objectName: "translationsVersion"
                width: parent.width
                visible: root.debugMode
                label: qsTr("SW Translations") + tr.bind
                description: qsTr("SW Translations version") + tr.bind
                currentVersion: page.status ? page.status.translationsCurrentVersion : ""
                available: page.status !== null && page.status.translationsUpdateAvailable
                buttonEnabled: false
                buttonText: qsTr("update to ") + (page.status ? page.status.translationsUpdateVersion : "")
                            + tr.bind
            }

            Text {
                objectName: "usbSection"
                topPadding: 20
                text: qsTr("Update from USB") + tr.bind
                font.pixelSize: page.textSize
                font.bold: true
            }

            Text {
                objectName: "usbFolder"
                width: parent.width
                visible: text !== ""
                text: page.status && String(page.status.localUpdateUrl) !== ""
                      ? qsTr("Folder : ") + page.folderText(page.status.localUpdateUrl) + tr.bind : ""
                font.pixelSize: page.textSize
                wrapMode: Text.WrapAnywhere
            }

            TechnicalButton {
                objectName: "selectFolder"
                width: Math.min(parent.width, 500)
                height: 60
                text: qsTr("1. Select Folder") + tr.bind
                onClicked: folderDialog.show()
            }

            Text {
                objectName: "ftpSection"
                topPadding: 20
                text: qsTr("Update from Internet") + tr.bind
                font.pixelSize: page.textSize
                font.bold: true
            }

            TechnicalTextFieldRow {
                id: addressRow

                objectName: "ftpAddress"
                width: parent.width
                maximumLength: 255
                label: qsTr("ftp://") + tr.bind
                description: qsTr("ftp address") + tr.bind
                initialValue: page.status ? page.status.ftpUpdateUrl : ""
                onTextChangedByUserInRow: {
                    page.status.ftpUpdateUrl = textFieldText
                    reset()
                }
            }

            TechnicalTextFieldRow {
                id: portRow

                objectName: "ftpPort"
                width: parent.width
                maximumLength: 5
                isDecimalKeyboard: true
                label: qsTr("Port:") + tr.bind
                description: qsTr("ftp port") + tr.bind
                initialValue: page.status && page.status.ftpPort > 0 ? String(page.status.ftpPort)
                                                                     : (root.debugMode ? "12" : "")
                onTextChangedByUserInRow: {
                    var port = parseInt(textFieldText, 10)
                    page.status.ftpPort = isNaN(port) ? 0 : port
                    reset()
                }
            }

            TechnicalTextFieldRow {
                id: loginRow

                objectName: "ftpLogin"
                width: parent.width
                maximumLength: 255
                label: qsTr("Login") + tr.bind
                description: qsTr("ftp server login") + tr.bind
                initialValue: page.status ? page.status.ftpLogin : ""
                onTextChangedByUserInRow: {
                    page.status.ftpLogin = textFieldText
                    reset()
                }
            }

            TechnicalTextFieldRow {
                id: passwordRow

                objectName: "ftpPassword"
                width: parent.width
                maximumLength: 255
                echoMode: TextInput.Password
                label: qsTr("Password") + tr.bind
                description: qsTr("ftp server password") + tr.bind
                initialValue: page.status ? page.status.ftpPassword : ""
                onTextChangedByUserInRow: {
                    page.status.ftpPassword = textFieldText
                    reset()
                }
            }

            TechnicalButton {
                objectName: "checkRemote"
                width: Math.min(parent.width, 500)
                height: 60
                text: qsTr("Check remote updates") + tr.bind
                onClicked: page.checkRemote()
            }
        }

        ZTFileDialog {
            id: folderDialog

            objectName: "updateFolderDialog"
            parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : page
            title: qsTr("Choose the folder containing update") + tr.bind
            isOnlyUsb: true
            allowFolderSelection: true
            browser.showFiles: false
            onAccepted: page.checkFolder(fileUrl)
        }

        ZTModalItem {
            id: updateLayer

            objectName: "updateLayer"
            x: 0
            y: 0
            z: 20
            width: page.width
            height: rows.height
            visible: page.updating

            Rectangle {
                anchors.fill: parent
                color: "#C0000000"
            }

            MouseArea {
                anchors.fill: parent
            }

            Column {
                anchors.centerIn: parent
                spacing: 20

                Text {
                    objectName: "updateProgressText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: page.progressText
                    color: "white"
                    font.pixelSize: 36
                    font.bold: true
                }
                Text {
                    objectName: "updateWaitText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr("Please wait during the update") + tr.bind
                    color: "white"
                    font.pixelSize: 26
                }
            }
        }
    }
}
