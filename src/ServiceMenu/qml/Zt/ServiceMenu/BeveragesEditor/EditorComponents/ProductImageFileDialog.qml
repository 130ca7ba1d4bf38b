import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0

// The file chooser for a product picture: rooted at the images folder, filtered by the supported image files,
// without the path. On the customer firm's editions the USB source is offered only to the Factory and
// Technician users. openFor(handler, title) opens it for one picture; the accepted file goes to that handler.
ZTFileDialog {
    id: root

    // The DatabaseImage the accepted file is set on, and its title.
    property QtObject targetHandler: null
    property string targetTitle: ""
    // The dialog's title before the product's name.
    property string kindTitle: ""
    property string nameText: ""
    readonly property QtObject currentUser: typeof serviceMenuTree !== "undefined" && serviceMenuTree
                                            ? serviceMenuTree.currentUser : null
    readonly property bool customerEdition: typeof gGuiEnv !== "undefined" && gGuiEnv
                                            && (gGuiEnv.isVeltaMiravelTossani() || gGuiEnv.isNewFenzoTossani())

    signal imageChosen(QtObject handler, url fileUrl)

    function openFor(handler, title) {
        targetHandler = handler
        targetTitle = title === undefined ? "" : title
        show()
    }

    objectName: "productImageFileDialog"
    title: kindTitle + " " + nameText
    nameFilters: typeof fileSystemUtility !== "undefined" && fileSystemUtility
                 ? fileSystemUtility.supportedImageFiles : []
    rootFolder: typeof ImagesFolderPath !== "undefined" ? ImagesFolderPath : ""
    isPathVisible: false
    usbVisible: !customerEdition
                || (currentUser !== null && (currentUser.id === TechnicalUser.Factory
                                             || currentUser.id === TechnicalUser.Technician))
    onAccepted: {
        if (!targetHandler)
            return
        var handler = targetHandler
        handler.setUrl(String(fileUrl))
        imageChosen(handler, fileUrl)
    }
    onVisibleChanged: {
        if (!visible)
            targetHandler = null
    }
}
