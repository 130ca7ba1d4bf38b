import QtQuick 2.15
import com.zt 1.0

// The technician menu in the root window: the GUI settings' menu frame, loaded once the window loads its
// interfaces (only while shown when memory is minimised) and shown while the GUI manager's technician module
// is visible.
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

    function closeGlobalDialogs() {
        if (typeof globalConfirmDialog !== "undefined" && globalConfirmDialog)
            globalConfirmDialog.close()
        if (typeof globalStringListDialog !== "undefined" && globalStringListDialog)
            globalStringListDialog.close()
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
