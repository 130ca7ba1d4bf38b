import QtQuick 2.15
import com.zt 1.0

// A technician page whose body is loaded while the tree asks for it. The frame's save, discard, save as and
// go back reach the loaded body; nothing happens while none is loaded. The body is shown once the tree shows
// the page's content, behind the frame's wait pop-up until then.
MenuPage {
    id: page

    property alias content: bodyLoader.sourceComponent
    property int vSpacing: 5
    readonly property bool contentModified: bodyLoader.item !== null && bodyLoader.item.modified === true
    readonly property alias contentItem: bodyLoader.item
    readonly property alias bodyLoader: bodyLoader
    // The frame's page area (by its id in the frame), for the page's width.
    readonly property Item pageArea: typeof technicalPageArea !== "undefined" ? technicalPageArea : null

    function waitPopUp() {
        return typeof technicalWaitPopUp !== "undefined" ? technicalWaitPopUp : null
    }

    function showPleaseWait() {
        var popUp = waitPopUp()
        if (popUp)
            popUp.visible = true
    }

    function hidePleaseWait() {
        var popUp = waitPopUp()
        if (popUp)
            popUp.visible = false
    }

    function callBody(name) {
        var body = bodyLoader.item
        if (body && typeof body[name] === "function")
            body[name]()
    }

    description: subtitle
    pageHeight: 0
    pageLoaded: bodyLoader.status === Loader.Ready
    pageModified: contentModified
    width: pageArea ? pageArea.width : (parent ? parent.width : 0)
    height: pageArea ? pageArea.height : (parent ? parent.height : 0)

    onSave: callBody("save")
    onDiscard: callBody("discard")
    onSaveAs: callBody("saveAs")
    onGoBack: callBody("goBack")
    onShowWaitMessage: showPleaseWait()
    onShowPageContent: {
        bodyLoader.visible = true
        hidePleaseWait()
    }
    onVisibleChanged: {
        if (!visible)
            bodyLoader.visible = false
    }

    Loader {
        id: bodyLoader

        objectName: "baseViewBody"
        width: page.width
        active: page.loadPage
        visible: false
    }
}
