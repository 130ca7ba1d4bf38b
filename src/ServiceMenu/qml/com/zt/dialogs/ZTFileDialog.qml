import QtQuick 2.15
import com.zt.controls 1.0

// A file chooser below rootFolder (or the USB stick's folder): a tap on a folder opens it, on a file selects
// it; OK sets fileUrl and emits accepted, Delete emits deleted with the selected file (its owner removes it)
// and lists the folder again. With allowFolderSelection OK also takes the shown folder. Closing the dialog
// forgets the selection and goes back to the root.
ZTDialogBase {
    id: root

    property var nameFilters: []
    property string rootFolder: ""
    property bool isPathVisible: true
    property bool isPathStringVisible: true
    property bool usbVisible: false
    property bool isOnlyUsb: false
    property bool showDeleteButton: false
    property bool allowFolderSelection: false
    // A style (ZTStyle) for the dialog's colours; the defaults without one.
    property QtObject dialogStyle: null
    property url fileUrl: ""
    readonly property QtObject fileSystem: typeof fileSystemUtility !== "undefined" ? fileSystemUtility : null
    property string usbFolder: fileSystem ? fileSystem.usbImportExportPath : ""
    property bool usbAvailable: fileSystem ? fileSystem.usbDeviceAvailable : false
    property bool onUsb: false
    readonly property bool browsingUsb: isOnlyUsb || onUsb
    readonly property string shownRoot: browsingUsb ? (usbAvailable ? usbFolder : "") : rootFolder
    readonly property alias browser: browser
    readonly property string folder: browser.folder
    readonly property bool canAccept: shownRoot !== "" && (browser.isFileSelected || allowFolderSelection)

    signal accepted()
    signal deleted(url fileUrl)

    // The address of a local path, its names encoded ("#", "%" and blanks included).
    function urlOf(path) {
        return path === "" ? "" : "file://" + String(path).split("/").map(encodeURIComponent).join("/")
    }

    function goToRoot() {
        browser.folder = shownRoot
        browser.clearSelection()
    }

    function stripped(path) {
        return String(path).replace(/\/+$/, "")
    }

    function goUp() {
        var current = stripped(browser.folder)
        if (current === stripped(shownRoot) || current.indexOf(stripped(shownRoot) + "/") !== 0)
            return
        browser.folder = current.substring(0, current.lastIndexOf("/"))
    }

    function accept() {
        if (!canAccept)
            return
        fileUrl = urlOf(browser.isFileSelected ? browser.selectedFile : stripped(browser.folder))
        accepted()
        close()
    }

    function deleteSelected() {
        if (!browser.isFileSelected)
            return
        var url = urlOf(browser.selectedFile)
        browser.clearSelection()
        deleted(url)
        browser.update()
    }

    function toggleUsb() {
        onUsb = !onUsb
    }

    width: 800
    height: 900
    backgroundColor: dialogStyle ? dialogStyle.dialogBackgroundColor : "white"
    titleBarColor: dialogStyle ? dialogStyle.titleBarColor : "#3a6ea5"
    onShownRootChanged: goToRoot()
    onVisibleChanged: {
        if (!visible) {
            onUsb = false
            goToRoot()
        }
    }

    Row {
        id: pathBar

        anchors.top: parent.top
        width: parent.width
        height: root.isPathVisible ? 60 : 0
        visible: root.isPathVisible
        spacing: 10

        ZTButton {
            objectName: "upButton"
            width: 100
            height: parent.height
            text: ".."
            enabled: root.stripped(browser.folder) !== root.stripped(root.shownRoot)
            onClicked: root.goUp()
        }

        Text {
            objectName: "pathText"
            width: parent.width - 110
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            visible: root.isPathStringVisible
            text: root.stripped(browser.folder).substring(root.stripped(root.shownRoot).length) || "/"
            font.pixelSize: 24
            elide: Text.ElideLeft
        }
    }

    ZTFileBrowser {
        id: browser

        objectName: "fileBrowser"
        anchors.top: pathBar.bottom
        anchors.topMargin: root.isPathVisible ? 10 : 0
        anchors.bottom: buttons.top
        anchors.bottomMargin: 10
        width: parent.width
        visible: root.shownRoot !== ""
        rootFolder: root.shownRoot
        folder: root.shownRoot
        nameFilters: root.nameFilters
        clip: true
    }

    Text {
        objectName: "noUsbText"
        anchors.centerIn: browser
        visible: root.browsingUsb && !root.usbAvailable
        text: qsTr("No USB device") + tr.bind
        font.pixelSize: 28
    }

    Row {
        id: buttons

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        height: 60
        spacing: 15

        ZTButton {
            objectName: "cancelButton"
            width: 170
            height: parent.height
            text: qsTr("Cancel") + tr.bind
            onClicked: root.close()
        }
        ZTButton {
            objectName: "usbButton"
            width: 170
            height: parent.height
            visible: root.usbVisible && !root.isOnlyUsb
            enabled: root.onUsb || root.usbAvailable
            checked: root.onUsb
            text: root.onUsb ? qsTr("Machine") + tr.bind : qsTr("USB") + tr.bind
            onClicked: root.toggleUsb()
        }
        ZTButton {
            objectName: "deleteButton"
            width: 170
            height: parent.height
            visible: root.showDeleteButton
            enabled: browser.isFileSelected
            text: qsTr("Delete") + tr.bind
            onClicked: root.deleteSelected()
        }
        ZTButton {
            objectName: "okButton"
            width: 170
            height: parent.height
            enabled: root.canAccept
            text: qsTr("OK") + tr.bind
            onClicked: root.accept()
        }
    }
}
