import QtQuick 2.15
import com.zt 1.0

// The technician menu in the root window: the GUI settings' menu frame, loaded once the window loads its
// interfaces (only while shown when memory is minimised) and shown while the GUI manager's technician module
// is visible. It follows the cloud service's work on downloaded items and offers their installation when the
// menu is entered.
Item {
    id: root

    property bool menuFromQml: true
    property int actionRoot: MenuItem.ActionRoot
    property Component menuRoot: null
    property Component content: null
    property bool checkActions: true
    readonly property bool isReady: frameLoader.status === Loader.Ready && frameLoader.item !== null
    readonly property alias frame: frameLoader.item
    readonly property alias loader: frameLoader
    readonly property string frameSource: typeof guiSettings !== "undefined" && guiSettings
                                          ? guiSettings.serviceMenuQmlFile : ""
    readonly property bool moduleVisible: typeof guiManager !== "undefined" && guiManager !== null
                                          && guiManager.serviceMenuModule !== null
                                          && guiManager.serviceMenuModule.visible
    readonly property bool interfacesLoaded: typeof loadUI !== "undefined" && loadUI
    readonly property bool memoryMinimised: typeof minimizeMemoryUsage !== "undefined" && minimizeMemoryUsage

    // The cloud services; either may be absent.
    readonly property QtObject orbixService: typeof Orbix !== "undefined" && Orbix ? Orbix : null
    readonly property QtObject nimbexService: typeof Nimbex !== "undefined" && Nimbex ? Nimbex : null
    readonly property bool orbixActive: orbixService !== null && orbixService.active === true
    readonly property bool nimbexEnabled: nimbexService !== null && nimbexService.enabled === true
    // The service whose answers are followed: Orbix while active, else Nimbex while enabled.
    readonly property QtObject cloudService: orbixActive ? orbixService : (nimbexEnabled ? nimbexService : null)
    // The service whose downloads the open offer lists.
    property QtObject offeredService: null

    signal exit()

    visible: moduleVisible

    // Leaves the loaded menu.
    function hide() {
        if (frameLoader.item && typeof frameLoader.item.exit === "function")
            frameLoader.item.exit()
    }

    function definitionFile() {
        var model = typeof machineModel !== "undefined" ? machineModel : -1
        if (model === HardwareEnvironment.VeltaMiravel)
            return "qrc:/qml/Technical/ServiceMenuDefinitionVeltaMiravel.qml"
        if (model === HardwareEnvironment.NewFenzo)
            return "qrc:/qml/Technical/ServiceMenuDefinitionNewFenzo.qml"
        // Beside this file in the plug-in's collection.
        return "qrc:/Zt/ServiceMenu/ServiceMenuDefinition.qml"
    }

    function setFrameProperty(name, value) {
        var frame = frameLoader.item
        if (frame && name in frame)
            frame[name] = value
    }

    function setUpFrame() {
        var frame = frameLoader.item
        if (!frame)
            return
        if (menuFromQml) {
            setFrameProperty("menuSource", definitionFile())
            return
        }
        var tree = "serviceMenuTree" in frame ? frame.serviceMenuTree : null
        if (tree) {
            if ("checkActions" in tree)
                tree.checkActions = Qt.binding(function() { return root.checkActions })
            if ("maxPagesLoaded" in tree)
                tree.maxPagesLoaded = 1
        }
        setFrameProperty("isStaticMenu", false)
        if ("menuComponent" in frame)
            frame.menuComponent = Qt.binding(function() { return root.menuRoot })
        setFrameProperty("buttonsBarVisible", false)
        setFrameProperty("historyVisible", false)
        setFrameProperty("searchVisible", false)
        setFrameProperty("rootIndex", actionRoot)
        if ("contentComponent" in frame)
            frame.contentComponent = Qt.binding(function() { return root.content })
        setFrameProperty("showItemHierarchy", false)
        setFrameProperty("forceAllMenuVisible", true)
        if (typeof frame.exit === "function" && frame.exit.connect)
            frame.exit.connect(root.exit)
    }

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(text)
    }

    function goToAction(action) {
        var frame = frameLoader.item
        var tree = frame && "serviceMenuTree" in frame ? frame.serviceMenuTree : null
        if (tree && typeof tree.goToWithAction === "function")
            tree.goToWithAction(action)
    }

    // The service with downloads waiting: Orbix while active, else Nimbex while enabled; null when none.
    function serviceWithDownloads() {
        if (orbixActive && orbixService.softwareAvailable === true)
            return orbixService
        if (nimbexEnabled && nimbexService.softwareAvailable === true)
            return nimbexService
        return null
    }

    // Lists the waiting downloads for installation, unless the list dialog is already open.
    function offerDownloadedUpdates() {
        var service = serviceWithDownloads()
        if (!service || typeof globalStringListDialog === "undefined" || !globalStringListDialog
                || globalStringListDialog.visible)
            return
        offeredService = service
        var layout = typeof appLayout !== "undefined" && appLayout ? appLayout : null
        globalStringListDialog.target = installOffer
        globalStringListDialog.model = service.softwareUpdateAvailableList
        globalStringListDialog.title = "Some downloaded software update are available."
        globalStringListDialog.height = layout ? layout.dialogsHeight / 3 : 400
        globalStringListDialog.buttonOkLabel = qsTr("Install") + tr.bind
        globalStringListDialog.show()
    }

    // Installs the chosen download of the offered service; a complete backup only once confirmed.
    function install(label) {
        var service = offeredService
        if (!service)
            return
        if (label === service.applicationUpdateName) {
            service.updateApplication()
        } else if (label === service.configGroupName) {
            service.importConfigGroup()
        } else if (label === service.uiUpdateName) {
            service.importUiUpdate()
        } else if (label === service.completeBackupName) {
            if (typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
                return
            globalConfirmDialog.target = installOffer
            globalConfirmDialog.title = qsTr("Importing") + tr.bind
            globalConfirmDialog.text = qsTr("This operation will remove all current playlists files.\nThe default factory settings will be lost, including the optimized energy performances for specific codes.\nContinue?")
                                    + tr.bind
            globalConfirmDialog.show()
        }
    }

    function closeGlobalDialogs() {
        if (typeof globalConfirmDialog !== "undefined" && globalConfirmDialog)
            globalConfirmDialog.close()
        if (typeof globalStringListDialog !== "undefined" && globalStringListDialog)
            globalStringListDialog.close()
    }

    // The global dialogs' target of the install offer.
    QtObject {
        id: installOffer

        function onItemSelected(index, label) {
            root.install(label)
        }

        function confirmed() {
            if (root.offeredService)
                root.offeredService.importCompleteBackup()
        }
    }

    Connections {
        target: root.cloudService
        ignoreUnknownSignals: true

        function onApplicationUpdateFinished(succeeded, message) {
            if (!succeeded)
                root.toast(qsTr("Failed to start software update : ") + message)
        }
        function onConfigGroupUncompressFinished(succeeded, message) {
            if (!succeeded)
                root.toast(qsTr("Configuration group import failed (archive unzip not possible) : ") + message)
        }
        function onConfigGroupImportFinished(succeeded) {
            if (succeeded)
                root.goToAction(ServiceMenuTree.ActionImportGroup)
        }
        function onCompleteBackupUncompressFinished(succeeded, message) {
            if (succeeded)
                root.goToAction(ServiceMenuTree.ActionEnvironmentImportExport)
            else
                root.toast(qsTr("Complete backup import failed (archive unzip not possible) : ") + message)
        }
        function onUiUpdateUncompressFinished(succeeded, message) {
            if (succeeded)
                root.goToAction(ServiceMenuTree.ActionSelectGuiCustos)
            else
                root.toast(qsTr("UI update import failed : ") + message)
        }
    }

    Connections {
        target: frameLoader.item
        ignoreUnknownSignals: true

        function onEntered() {
            root.offerDownloadedUpdates()
        }
    }

    Loader {
        id: frameLoader

        objectName: "technicalUiLoader"
        anchors.fill: parent
        active: root.interfacesLoaded && (!root.memoryMinimised || root.moduleVisible)
        visible: root.moduleVisible
        source: active ? root.frameSource : ""
        onLoaded: root.setUpFrame()
        onVisibleChanged: {
            if (!visible)
                root.closeGlobalDialogs()
        }
        onStatusChanged: {
            if (status === Loader.Error)
                console.error("TechnicalUI: the menu frame", root.frameSource, "cannot be loaded")
        }
    }
}
