import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../Components"

// The USB stick's import/export folder for the group import and export pages: release builds stay in it; without a
// stick, debug builds browse from the home folder and others ask for one.
Column {
    id: root

    readonly property bool usbAvailable: fileSystemUtility.usbDeviceAvailable
    readonly property bool browsing: usbAvailable || isDebugMode
    property alias nameFilters: browser.nameFilters
    property alias showFiles: browser.showFiles
    readonly property alias browser: browser

    // The folder an operation works in: the selected one, else the one shown.
    function targetFolder() {
        return browser.selectedFolder !== "" ? browser.selectedFolder : browser.folder
    }

    spacing: 20

    Text {
        objectName: "insertUsbText"
        visible: !root.browsing
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        font.pixelSize: 24
        text: qsTr("Please insert a USB stick") + tr.bind
    }
    ZTFileBrowser {
        id: browser

        objectName: "usbBrowser"
        visible: root.browsing
        width: parent.width
        height: 480
        rootFolder: root.usbAvailable ? fileSystemUtility.usbImportExportPath : (isDebugMode ? fileModel.homeFolder : "")
        showDotAndDotDot: true
        displayFileExtensions: false
    }
}
