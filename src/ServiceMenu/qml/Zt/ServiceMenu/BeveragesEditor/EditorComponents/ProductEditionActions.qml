import QtQuick 2.15
import com.zt 1.0

// The save machinery every product form shares: the common save after the kind's own checks, Save As through
// the keyboard with the name check, and the discard of new and modified products. The texts are the kind's.
Item {
    id: root

    property QtObject product: null
    property int productType: -1
    // The form's name rows (ProductNameRows).
    property Item nameRows: null
    // The product's name text (the form's context title), appended to the failed Save As toast.
    property string nameText: ""
    property string savedToast: ""
    property string failedToast: ""
    property string sameNameToast: ""
    // Save As: the toasts when they differ from the save's.
    property string saveAsSavedToast: savedToast
    property string saveAsFailedToast: failedToast
    // Save As: a check of the new name, the refusal's text or "" (by default the name exists among the kind).
    property var saveAsCheck: function(name) {
        return editor && editor.checkProductNameAlreadyExists(name, productType) ? sameNameToast : ""
    }
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property alias keyboard: keyboard

    signal saved(bool ok)
    signal savedAs(bool ok)
    signal discarded()

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(text)
    }

    // Stores the display name and saves the product (after the kind's checks); the saved or failed toast.
    function save() {
        if (!editor || !product)
            return false
        if (nameRows)
            editor.setCurrentProductTranslatedName(nameRows.displayName, productType)
        var ok = editor.saveCurrentProduct(productType)
        toast(ok ? savedToast : failedToast)
        if (ok && nameRows)
            nameRows.reset()
        saved(ok)
        return ok
    }

    // Opens the keyboard on the unique name; Enter saves a copy under the new name.
    function saveAs() {
        if (!product)
            return
        keyboard.open(product.name)
    }

    function saveAsName(name) {
        if (!editor || !product)
            return false
        var refusal = saveAsCheck(name)
        if (refusal !== "") {
            toast(refusal)
            return false
        }
        if (nameRows)
            editor.setCurrentProductTranslatedName(nameRows.displayName, productType)
        var ok = editor.saveAsCurrentProduct(name, productType)
        toast(ok ? saveAsSavedToast : saveAsFailedToast + " '" + nameText + "'")
        if (ok && nameRows)
            nameRows.reset()
        savedAs(ok)
        return ok
    }

    // The display name back to the stored text; a new product is deleted, a modified one reloaded. The removal of
    // a new product stores the categories' display again: when the file refuses it, the product stays as it is and
    // the answer is false.
    function discard() {
        if (nameRows)
            nameRows.resetDisplayName()
        if (editor && product) {
            if (product.status === Product.New) {
                if (!editor.deleteSelectedProduct(productType)) {
                    if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
                        serviceMenuModule.displayDiscardToast(false)
                    return false
                }
            } else if (product.status === Product.Modified) {
                editor.discardCurrentProduct(productType)
            }
        }
        if (nameRows)
            nameRows.reset()
        discarded()
        return true
    }

    function close() {
        keyboard.close()
    }

    // The question before a test dispensing, titled for the kind; `answer` receives confirmed().
    function askTest(title, answer) {
        if (typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        globalConfirmDialog.title = title
        globalConfirmDialog.text = qsTr("Are you sure you want erogate?") + tr.bind
        globalConfirmDialog.target = answer
        globalConfirmDialog.show()
    }

    width: 0
    height: 0
    visible: false

    ProductSaveAsKeyboard {
        id: keyboard

        onEntered: root.saveAsName(name)
    }
}
