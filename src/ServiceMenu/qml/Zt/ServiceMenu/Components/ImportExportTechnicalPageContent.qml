import QtQuick 2.15
import QtMultimedia 5.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0

// The body of the image and video transfer pages: the media folder of the machine against the USB stick, the
// size, space and name checks before a copy, the copy behind the please-wait dialog, and the previews.
TechnicalPageContent {
    id: page

    // The machine's media folder and its kind.
    property string machineFolder: ""
    property bool isImage: true
    property var supportedFiles: []

    readonly property QtObject files: typeof fileSystemUtility !== "undefined" ? fileSystemUtility : null
    readonly property int folderType: isImage ? FileSystemUtility.ImageFolder : FileSystemUtility.VideoFolder
    readonly property int fileType: isImage ? FileSystemUtility.ImageFile : FileSystemUtility.VideoFile
    property string freeSpaceText: ""
    property string formatsText: ""
    readonly property alias browser: browser

    // Bytes as the page shows them: divided by 1024 while above 1024, with three decimals.
    function formatBytes(bytes) {
        var units = [ "B", "KB", "MB", "GB", "TB", "PB" ]
        var value = Number(bytes)
        var unit = 0
        while (value > 1024 && unit < units.length - 1) {
            value = value / 1024
            ++unit
        }
        return value.toFixed(3) + " " + units[unit]
    }

    function refreshFreeSpace() {
        freeSpaceText = files !== null && machineFolder !== "" ? formatBytes(files.getRemainingDiskSpaceForPath(machineFolder))
                                                               : ""
    }

    function refresh() {
        browser.update()
        refreshFreeSpace()
    }

    function report(done, failureText) {
        if (!done)
            guiManager.displayToast(failureText)
        refresh()
    }

    // A transfer asked by the browser: the size warning, the space check, the name check, then the copy.
    function askTransfer(source, destinationFolder, isImport, isDirectory) {
        transfer.source = source
        transfer.destinationFolder = destinationFolder
        transfer.isImport = isImport
        transfer.isDirectory = isDirectory
        var large = isDirectory ? files.directorySizeOverWarningLimit(source, fileType)
                                : files.isFileSizeOverWarningLimit(source)
        if (large) {
            globalConfirmDialog.title = qsTr("Warning") + tr.bind
            globalConfirmDialog.text = isDirectory
                    ? qsTr("Directory is large and transfer might take a while. Continue?") + tr.bind
                    : qsTr("File is large and transfer might take a while. Continue?") + tr.bind
            globalConfirmDialog.target = transfer
            globalConfirmDialog.show()
            return
        }
        checkDestination()
    }

    function checkDestination() {
        var enough = transfer.isDirectory
                ? files.isRemainingDiskSpaceEnoughForDirectory(transfer.source, transfer.destinationFolder, fileType)
                : files.isRemainingDiskSpaceEnoughForFile(transfer.source, transfer.destinationFolder)
        if (!enough) {
            guiManager.displayToast(qsTr("Not enough space in destination") + tr.bind)
            return
        }
        var name = browser.nameOf(transfer.source)
        var exists = transfer.isDirectory ? browser.paneHolds(transfer.isImport, name)
                                          : files.filenameAlreadyExists(name, transfer.destinationFolder + "/")
        if (exists) {
            conflict.text = transfer.isDirectory
                    ? qsTr("The directory already exists in the destination. Do you want to rename it or merge it?")
                      + tr.bind
                    : qsTr("The filename already exists in the destination, Are you sure you want to erase it ?")
                      + tr.bind
            conflict.secondLabel = transfer.isDirectory ? qsTr("Merge") + tr.bind : qsTr("Replace") + tr.bind
            conflict.show()
            return
        }
        startCopy(transfer.destinationFolder + "/" + browser.nameOf(transfer.source))
    }

    function askNewName() {
        newName.text = ""
        globalKeyboard.title = isImage ? qsTr("Choose the new name of the Image file") + tr.bind
                                       : qsTr("Choose the new name of the video file") + tr.bind
        globalKeyboard.text = ""
        globalKeyboard.target = newName
        globalKeyboard.show()
    }

    // The copy to the destination, once the please-wait dialog is painted.
    function startCopy(destination) {
        transfer.destination = destination
        if (typeof globalPleaseWaitDialog !== "undefined" && globalPleaseWaitDialog)
            globalPleaseWaitDialog.show()
        copyTimer.restart()
    }

    function runCopy() {
        var done = transfer.isDirectory
                ? files.copyMediaDirectory(transfer.source, transfer.destination, transfer.isImport, fileType)
                : files.mediaFileCopy(transfer.source, transfer.destination, transfer.isImport, fileType)
        if (typeof globalPleaseWaitDialog !== "undefined" && globalPleaseWaitDialog)
            globalPleaseWaitDialog.close()
        report(done, transfer.isImport ? qsTr("Importing failed") + tr.bind : qsTr("Exporting failed") + tr.bind)
    }

    function preview(file) {
        if (isImage) {
            imagePreview.source = "file://" + file
            imagePreview.show()
            return
        }
        var helper = files.previewHelper
        if (!helper.updatePreviewInfos(file))
            return
        videoPreview.title = helper.name
        // The helper gives the file as an address already.
        videoPreview.source = helper.filePath
        videoPreview.show()
    }

    onPageShown: {
        formatsText = isImage ? files.supportedImageFormatsInfo() : files.supportedVideoFormatsInfo()
        refresh()
    }
    onPageHidden: {
        conflict.close()
        imagePreview.close()
        videoPreview.close()
    }

    QtObject {
        id: transfer

        property string source: ""
        property string destinationFolder: ""
        property string destination: ""
        property bool isImport: true
        property bool isDirectory: false

        // The size warning's answer.
        function confirmed() {
            page.checkDestination()
        }
    }

    // The shared keyboard's target for "Rename": the file keeps its extension.
    QtObject {
        id: newName

        property string text: ""

        function keyboardEnter() {
            var name = text
            text = ""
            if (name === "")
                return
            var original = page.browser.nameOf(transfer.source)
            var dot = original.lastIndexOf(".")
            if (!transfer.isDirectory && dot > 0)
                name += original.substring(dot)
            page.startCopy(transfer.destinationFolder + "/" + name)
        }

        function keyboardCancel() {
            text = ""
        }
    }

    Timer {
        id: copyTimer

        interval: 1
        onTriggered: page.runCopy()
    }

    Column {
        width: parent.width
        spacing: 10
        topPadding: 10

        Text {
            objectName: "supportedFormats"
            x: 20
            width: parent.width - 40
            wrapMode: Text.Wrap
            font.pixelSize: 20
            text: page.formatsText
        }
        ImportExportBrowser {
            id: browser

            objectName: "importExportBrowser"
            x: 20
            width: parent.width - 40
            height: 900
            leftFolder: page.machineFolder
            leftNameFilters: page.supportedFiles
            rightNameFilters: page.supportedFiles
            previewVisible: true
            onLeftCreateFolder: page.report(page.files.createFolder(folderPath, page.folderType),
                                            qsTr("Creating folder failed") + tr.bind)
            onRightCreateFolder: page.report(page.files.createFolder(folderPath, FileSystemUtility.USBFolder),
                                             qsTr("Creating folder failed") + tr.bind)
            onLeftDeleteFolder: page.report(page.files.deleteFolder(folderPath, page.folderType),
                                            qsTr("Deleting folder failed") + tr.bind)
            onRightDeleteFolder: page.report(page.files.deleteFolder(folderPath, FileSystemUtility.USBFolder),
                                             qsTr("Deleting folder failed") + tr.bind)
            onLeftDeleteFile: page.report(page.files.deleteFile(filePath, page.folderType),
                                          qsTr("Deleting file failed") + tr.bind)
            onRightDeleteFile: page.report(page.files.deleteFile(filePath, FileSystemUtility.USBFolder),
                                           qsTr("Deleting file failed") + tr.bind)
            onImportFile: page.askTransfer(sourcePath, destinationFolder, true, false)
            onImportDirectory: page.askTransfer(sourcePath, destinationFolder, true, true)
            onExportFile: page.askTransfer(sourcePath, destinationFolder, false, false)
            onExportDirectory: page.askTransfer(sourcePath, destinationFolder, false, true)
            onPreviewClicked: page.preview(filePath)
        }
        Text {
            objectName: "availableMemory"
            x: 20
            font.pixelSize: 22
            text: qsTr("Available memory space:") + tr.bind + " " + page.freeSpaceText
        }
    }

    ZTThreeChoiceDialog {
        id: conflict

        objectName: "nameConflictDialog"
        parent: page.Window.window ? page.Window.window.contentItem : page
        title: qsTr("Filename already exists") + tr.bind
        firstLabel: qsTr("Rename") + tr.bind
        thirdLabel: qsTr("Discard") + tr.bind
        width: 700
        height: 360
        onFirstButtonClicked: page.askNewName()
        onSecondButtonClicked: page.startCopy(transfer.destinationFolder + "/" + page.browser.nameOf(transfer.source))
    }

    ZTDialogBase {
        id: imagePreview

        property alias source: picture.source

        objectName: "imagePreviewDialog"
        parent: page.Window.window ? page.Window.window.contentItem : page
        title: qsTr("Preview") + tr.bind
        width: 800
        height: 620

        Column {
            anchors.fill: parent
            spacing: 10

            Image {
                id: picture

                objectName: "previewImage"
                width: parent.width
                height: parent.height - 150
                fillMode: Image.PreserveAspectFit
                asynchronous: false
            }
            ZTLabelTextRow {
                objectName: "imageResolution"
                width: parent.width
                label: qsTr("Resolution") + tr.bind
                description: qsTr("Image resolution.") + tr.bind
                text: picture.sourceSize.width + " x " + picture.sourceSize.height
            }
            TechnicalButton {
                objectName: "previewOk"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                height: 60
                text: qsTr("Ok") + tr.bind
                onClicked: imagePreview.close()
            }
        }
    }

    ZTDialogBase {
        id: videoPreview

        property string source: ""
        readonly property QtObject helper: page.files !== null ? page.files.previewHelper : null

        objectName: "videoPreviewDialog"
        parent: page.Window.window ? page.Window.window.contentItem : page
        width: 800
        height: 700

        Column {
            anchors.fill: parent
            spacing: 10

            Loader {
                objectName: "previewVideo"
                width: parent.width
                height: parent.height - 280
                active: videoPreview.visible && videoPreview.source !== ""

                sourceComponent: Component {
                    Item {
                        MediaPlayer {
                            id: player

                            source: videoPreview.source
                            autoPlay: true
                            muted: true
                            loops: MediaPlayer.Infinite
                            onError: stop()
                        }
                        VideoOutput {
                            anchors.fill: parent
                            source: player
                        }
                    }
                }
            }
            ZTLabelTextRow {
                objectName: "videoDuration"
                width: parent.width
                label: qsTr("Duration") + tr.bind
                description: qsTr("Video duration.") + tr.bind
                text: videoPreview.helper && String(videoPreview.helper.duration) !== "" ? videoPreview.helper.duration
                                                                                         : "NA"
            }
            ZTLabelTextRow {
                objectName: "videoResolution"
                width: parent.width
                label: qsTr("Resolution") + tr.bind
                description: qsTr("Video resolution.") + tr.bind
                text: videoPreview.helper && videoPreview.helper.width !== 0
                      ? videoPreview.helper.width + " x " + videoPreview.helper.height : "NA"
            }
            ZTLabelTextRow {
                objectName: "videoSize"
                width: parent.width
                label: qsTr("Size") + tr.bind
                description: qsTr("Video size in Mo.") + tr.bind
                text: videoPreview.helper ? Math.round(videoPreview.helper.size / 1024) + " Mo" : ""
            }
            TechnicalButton {
                objectName: "videoPreviewOk"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 200
                height: 60
                text: qsTr("Ok") + tr.bind
                onClicked: videoPreview.close()
            }
        }
    }
}
