import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0

// The body of the pages that write one export into a folder of the USB stick, or read one file of it: the
// stick's folders (and files, for a file read), the action button and "Eject USB". The page gives the operation
// (target -> success); its result is a toast.
TechnicalPageContent {
    id: page

    property string description: ""
    property string buttonText: ""
    property string successText: ""
    property string failureText: ""
    // A file of the stick is read in place of a folder written.
    property bool fileOperation: false
    property var nameFilters: []
    // The operation runs behind the please-wait dialog, painted first.
    property bool behindWait: false
    // target -> bool
    property var operation: null

    readonly property QtObject files: typeof fileSystemUtility !== "undefined" ? fileSystemUtility : null
    readonly property bool usbAvailable: files !== null && files.usbDeviceAvailable
    readonly property alias browser: browser
    // The selected folder, else the browser's current one; the selected file for a file operation.
    readonly property string target: fileOperation ? browser.selectedFile
                                                   : String(browser.selectedFolder !== "" ? browser.selectedFolder
                                                                                         : browser.folder).replace(/\/+$/, "")

    function run() {
        var done = operation !== null && operation(target) === true
        if (behindWait && typeof globalPleaseWaitDialog !== "undefined" && globalPleaseWaitDialog)
            globalPleaseWaitDialog.close()
        guiManager.displayToast(done ? successText : failureText)
        browser.update()
    }

    function start() {
        if (!behindWait) {
            run()
            return
        }
        if (typeof globalPleaseWaitDialog !== "undefined" && globalPleaseWaitDialog)
            globalPleaseWaitDialog.show()
        runTimer.restart()
    }

    onPageShown: {
        browser.folder = browser.rootFolder
        browser.update()
    }

    Timer {
        id: runTimer

        interval: 1
        onTriggered: page.run()
    }

    Column {
        width: parent.width
        spacing: 20
        topPadding: 20

        Text {
            objectName: "usbOperationPrompt"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 24
            text: page.usbAvailable ? page.description : qsTr("Please plug in an USB Stick") + tr.bind
        }
        ZTFileBrowser {
            id: browser

            objectName: "usbOperationBrowser"
            visible: page.usbAvailable
            width: parent.width - 40
            height: 420
            anchors.horizontalCenter: parent.horizontalCenter
            rootFolder: page.usbAvailable ? page.files.usbImportExportPath : ""
            nameFilters: page.nameFilters
            showFiles: page.fileOperation
            showDotAndDotDot: true
        }
        Row {
            visible: page.usbAvailable
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20

            TechnicalButton {
                objectName: "usbOperationButton"
                width: 400
                height: 70
                enabled: !page.fileOperation || browser.isFileSelected
                text: page.buttonText
                onClicked: page.start()
            }
            TechnicalButton {
                objectName: "usbOperationEject"
                width: 300
                height: 70
                text: qsTr("Eject USB") + tr.bind
                onClicked: page.files.ejectUsb()
            }
        }
    }
}
