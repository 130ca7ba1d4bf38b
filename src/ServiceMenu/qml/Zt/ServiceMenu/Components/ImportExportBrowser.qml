import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0

// Two file browsers side by side: a machine folder on the left, the USB stick on the right, with the transfer
// buttons between them. The browser only asks: its user does the folder and file operations and the copies on
// the signals, and the panes refresh afterwards.
Item {
    id: root

    // The machine folder of the left pane.
    property string leftFolder: ""
    property var leftNameFilters: []
    property var rightNameFilters: []
    property bool leftShowDirs: true
    property bool rightShowFiles: true
    property bool displayFileExtensions: true
    // Only the USB pane.
    property bool rightBrowserOnly: false
    // A file export whose name exists on the stick asks first.
    property bool checkForOverwrite: false
    property bool previewVisible: false
    property bool importFileVisible: true
    property bool importDirectoryVisible: true
    property bool exportFileVisible: true
    property bool exportDirectoryVisible: true
    property bool leftCreateFolderEnabled: true
    property bool leftDeleteFolderEnabled: true
    property bool leftDeleteFileEnabled: true
    // Small screens have no room for the buttons under the panes.
    property bool smallScreen: height < 500

    readonly property QtObject files: typeof fileSystemUtility !== "undefined" ? fileSystemUtility : null
    readonly property bool usbAvailable: files !== null && files.usbDeviceAvailable
    readonly property string usbFolder: files !== null ? files.usbImportExportPath : ""
    readonly property alias leftBrowser: leftBrowser
    readonly property alias rightBrowser: rightBrowser
    // The selected folder of a pane: the folder opened below the pane's root while no file is selected.
    readonly property string leftSelectedFolder: selectedFolderOf(leftBrowser)
    readonly property string rightSelectedFolder: selectedFolderOf(rightBrowser)

    signal leftCreateFolder(string folderPath)
    signal rightCreateFolder(string folderPath)
    signal leftDeleteFolder(string folderPath)
    signal rightDeleteFolder(string folderPath)
    signal leftDeleteFile(string filePath)
    signal rightDeleteFile(string filePath)
    signal previewClicked(string filePath)
    // Copies asked: the source and the folder it goes into.
    signal importFile(string sourcePath, string destinationFolder)
    signal importDirectory(string sourcePath, string destinationFolder)
    signal exportFile(string sourcePath, string destinationFolder)
    signal exportDirectory(string sourcePath, string destinationFolder)

    function withoutSlash(path) {
        return String(path).replace(/\/+$/, "")
    }

    function selectedFolderOf(browser) {
        if (browser.isFileSelected || browser.rootFolder === "")
            return ""
        var current = withoutSlash(browser.folder)
        return current !== withoutSlash(browser.rootFolder) ? current : ""
    }

    // The folder a pane shows, without a trailing "/".
    function currentFolderOf(browser) {
        return withoutSlash(browser.folder !== "" ? browser.folder : browser.rootFolder)
    }

    function nameOf(path) {
        var clean = withoutSlash(path)
        return clean.substring(clean.lastIndexOf("/") + 1)
    }

    function update() {
        leftBrowser.update()
        rightBrowser.update()
    }

    // Back to the parent of a deleted folder.
    function leaveFolder(browser) {
        var current = withoutSlash(browser.folder)
        browser.folder = current.substring(0, current.lastIndexOf("/") + 1)
    }

    function rerootUsb() {
        if (!usbAvailable)
            return
        rightBrowser.rootFolder = usbFolder
        rightBrowser.folder = usbFolder
        refreshTimer.restart()
    }

    function askFolderName(isLeft) {
        if (typeof globalKeyboard === "undefined" || !globalKeyboard)
            return
        folderName.left = isLeft
        folderName.text = ""
        globalKeyboard.title = qsTr("Choose the folder name") + tr.bind
        globalKeyboard.text = ""
        globalKeyboard.target = folderName
        globalKeyboard.show()
    }

    function askDeletion(isLeft, isFolder) {
        deletion.left = isLeft
        deletion.folder = isFolder
        var browser = isLeft ? leftBrowser : rightBrowser
        deletion.path = isFolder ? selectedFolderOf(browser) : browser.selectedFile
        if (deletion.path === "")
            return
        globalConfirmDialog.title = qsTr("Confirmation") + tr.bind
        globalConfirmDialog.text = isFolder ? qsTr("Are you sure you want to delete this folder?") + tr.bind
                                            : qsTr("Are you sure you want to delete this file?") + tr.bind
        globalConfirmDialog.target = deletion
        globalConfirmDialog.show()
    }

    function askExportFile() {
        var source = leftBrowser.selectedFile
        var destination = currentFolderOf(rightBrowser)
        if (checkForOverwrite && files.filenameAlreadyExists(nameOf(source), destination + "/")) {
            overwrite.source = source
            overwrite.destination = destination
            globalConfirmDialog.title = qsTr("Filename already exists") + tr.bind
            globalConfirmDialog.text = qsTr("The filename already exists in the destination, Are you sure you want to erase it ?")
                    + tr.bind
            globalConfirmDialog.confirmLabel = qsTr("Replace") + tr.bind
            globalConfirmDialog.rejectLabel = qsTr("Discard") + tr.bind
            globalConfirmDialog.target = overwrite
            globalConfirmDialog.show()
            return
        }
        exportFile(source, destination)
    }

    onUsbFolderChanged: rerootUsb()
    onUsbAvailableChanged: rerootUsb()
    // Whether a pane's current folder lists that name (the folder a transfer into that pane writes into).
    function paneHolds(isLeft, name) {
        var pane = isLeft ? leftBrowser : rightBrowser
        for (var i = 0; i < pane.count; ++i) {
            var entry = pane.fileModel.get(i)
            if (entry && entry.fileName === name)
                return true
        }
        return false
    }

    onVisibleChanged: {
        if (!visible)
            return
        // What was chosen on an earlier visit may be gone.
        leftBrowser.clearSelection()
        rightBrowser.clearSelection()
        leftBrowser.update()
        rerootUsb()
    }

    Timer {
        id: refreshTimer

        interval: 1000
        onTriggered: root.update()
    }

    // What the shared keyboard writes into for "Create folder".
    QtObject {
        id: folderName

        property bool left: true
        property string text: ""

        function keyboardEnter() {
            var name = text
            text = ""
            if (name === "")
                return
            var browser = left ? leftBrowser : rightBrowser
            var path = root.currentFolderOf(browser) + "/" + name
            if (left)
                root.leftCreateFolder(path)
            else
                root.rightCreateFolder(path)
        }

        function keyboardCancel() {
            text = ""
        }
    }

    QtObject {
        id: deletion

        property bool left: true
        property bool folder: true
        property string path: ""

        function confirmed() {
            var browser = left ? leftBrowser : rightBrowser
            if (folder) {
                root.leaveFolder(browser)
                if (left)
                    root.leftDeleteFolder(path)
                else
                    root.rightDeleteFolder(path)
            } else {
                browser.clearSelection()
                if (left)
                    root.leftDeleteFile(path)
                else
                    root.rightDeleteFile(path)
            }
        }
    }

    QtObject {
        id: overwrite

        property string source: ""
        property string destination: ""

        function confirmed() {
            root.exportFile(source, destination)
        }
    }

    Row {
        anchors.fill: parent
        spacing: 10

        Column {
            id: leftColumn

            visible: !root.rightBrowserOnly
            width: root.rightBrowserOnly ? 0 : (root.width - middle.width - 20) / 2
            height: parent.height
            spacing: 5

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 24
                font.bold: true
                text: qsTr("Machine") + tr.bind
            }
            Rectangle {
                width: parent.width
                height: parent.height - 40 - (leftButtons.visible ? leftButtons.height + 5 : 0)
                border.color: "#737D8C"
                border.width: 1

                ZTFileBrowser {
                    id: leftBrowser

                    objectName: "leftBrowser"
                    anchors.fill: parent
                    anchors.margins: 2
                    rootFolder: root.leftFolder
                    nameFilters: root.leftNameFilters
                    showDirs: root.leftShowDirs
                    showDirsFirst: true
                    showDotAndDotDot: true
                    displayFileExtensions: root.displayFileExtensions
                    onFileClicked: rightBrowser.clearSelection()
                }
            }
            Column {
                id: leftButtons

                visible: !root.smallScreen
                width: parent.width
                spacing: 5

                TechnicalButton {
                    objectName: "leftCreateFolder"
                    pixelSize: 24
                    width: parent.width
                    height: 50
                    enabled: root.leftCreateFolderEnabled && root.leftFolder !== ""
                    text: qsTr("Create folder") + tr.bind
                    onClicked: root.askFolderName(true)
                }
                TechnicalButton {
                    objectName: "leftDeleteFolder"
                    pixelSize: 24
                    width: parent.width
                    height: 50
                    enabled: root.leftDeleteFolderEnabled && root.leftSelectedFolder !== ""
                    text: qsTr("Delete folder") + tr.bind
                    onClicked: root.askDeletion(true, true)
                }
                TechnicalButton {
                    objectName: "leftDeleteFile"
                    pixelSize: 24
                    width: parent.width
                    height: 50
                    enabled: root.leftDeleteFileEnabled && leftBrowser.isFileSelected
                    text: qsTr("Delete file") + tr.bind
                    onClicked: root.askDeletion(true, false)
                }
            }
        }

        Column {
            id: middle

            width: root.rightBrowserOnly ? 0 : 220
            visible: !root.rightBrowserOnly
            height: parent.height
            spacing: 10
            topPadding: 40

            TechnicalButton {
                objectName: "previewButton"
                pixelSize: 24
                visible: root.previewVisible
                width: parent.width
                height: 80
                enabled: leftBrowser.isFileSelected || rightBrowser.isFileSelected
                text: qsTr("Preview") + tr.bind
                onClicked: root.previewClicked(leftBrowser.isFileSelected ? leftBrowser.selectedFile
                                                                          : rightBrowser.selectedFile)
            }
            TechnicalButton {
                objectName: "importFileButton"
                pixelSize: 24
                visible: root.importFileVisible
                width: parent.width
                height: 80
                enabled: root.usbAvailable && rightBrowser.isFileSelected
                text: qsTr("Import file\n<") + tr.bind
                onClicked: root.importFile(rightBrowser.selectedFile, root.currentFolderOf(leftBrowser))
            }
            TechnicalButton {
                objectName: "importDirectoryButton"
                pixelSize: 24
                visible: root.importDirectoryVisible
                width: parent.width
                height: 80
                enabled: root.usbAvailable && root.rightSelectedFolder !== ""
                text: qsTr("Import directory\n<") + tr.bind
                onClicked: root.importDirectory(root.rightSelectedFolder, root.currentFolderOf(leftBrowser))
            }
            TechnicalButton {
                objectName: "exportFileButton"
                pixelSize: 24
                visible: root.exportFileVisible
                width: parent.width
                height: 80
                enabled: root.usbAvailable && leftBrowser.isFileSelected
                text: qsTr("Export file\n>") + tr.bind
                onClicked: root.askExportFile()
            }
            TechnicalButton {
                objectName: "exportDirectoryButton"
                pixelSize: 24
                visible: root.exportDirectoryVisible
                width: parent.width
                height: 80
                enabled: root.usbAvailable && root.leftSelectedFolder !== ""
                text: qsTr("Export directory\n>") + tr.bind
                onClicked: root.exportDirectory(root.leftSelectedFolder, root.currentFolderOf(rightBrowser))
            }
            TechnicalButton {
                objectName: "ejectUsbButton"
                pixelSize: 24
                width: parent.width
                height: 80
                enabled: root.usbAvailable
                text: qsTr("Eject USB") + tr.bind
                onClicked: root.files.ejectUsb()
            }
        }

        Column {
            width: root.rightBrowserOnly ? root.width : (root.width - middle.width - 20) / 2
            height: parent.height
            spacing: 5

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 24
                font.bold: true
                text: qsTr("USB") + tr.bind
            }
            Rectangle {
                width: parent.width
                height: parent.height - 40 - (rightButtons.visible ? rightButtons.height + 5 : 0)
                border.color: "#737D8C"
                border.width: 1

                Text {
                    objectName: "insertUsbText"
                    visible: !root.usbAvailable
                    anchors.centerIn: parent
                    width: parent.width - 20
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 24
                    text: qsTr("Please insert a USB stick") + tr.bind
                }
                ZTFileBrowser {
                    id: rightBrowser

                    objectName: "rightBrowser"
                    visible: root.usbAvailable
                    anchors.fill: parent
                    anchors.margins: 2
                    rootFolder: root.usbAvailable ? root.usbFolder : ""
                    nameFilters: root.rightNameFilters
                    showFiles: root.rightShowFiles
                    showDirsFirst: true
                    showDotAndDotDot: true
                    displayFileExtensions: root.displayFileExtensions
                    onFileClicked: leftBrowser.clearSelection()
                }
            }
            Column {
                id: rightButtons

                visible: !root.smallScreen && root.usbAvailable
                width: parent.width
                spacing: 5

                TechnicalButton {
                    objectName: "rightCreateFolder"
                    pixelSize: 24
                    width: parent.width
                    height: 50
                    text: qsTr("Create folder") + tr.bind
                    onClicked: root.askFolderName(false)
                }
                TechnicalButton {
                    objectName: "rightDeleteFolder"
                    pixelSize: 24
                    width: parent.width
                    height: 50
                    enabled: root.rightSelectedFolder !== ""
                    text: qsTr("Delete folder") + tr.bind
                    onClicked: root.askDeletion(false, true)
                }
                TechnicalButton {
                    objectName: "rightDeleteFile"
                    pixelSize: 24
                    width: parent.width
                    height: 50
                    enabled: rightBrowser.isFileSelected
                    text: qsTr("Delete file") + tr.bind
                    onClicked: root.askDeletion(false, false)
                }
            }
        }
    }
}
