import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The unique name and the display name of the edited product. The unique name is the product's own; the display
// name is a local field over the current language's translation, stored for the old language with the editor
// before the GUI language changes. Descriptions are the kind's texts.
Column {
    id: root

    property QtObject product: null
    property int productType: -1
    // Snacks and coffee-to-go products show their name without the extra text.
    property bool useJustName: false
    property string uniqueNameDescription: ""
    property string displayNameDescription: ""
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    // The unique name the product had when the form showed it (the duplicate check runs when it changed).
    property string loadedName: ""
    readonly property bool nameChanged: product !== null && product.name !== loadedName
    readonly property string storedDisplayName: product ? (useJustName ? product.translatedJustName
                                                                       : product.translatedName) + tr.bind : ""
    readonly property string displayName: display.textFieldText
    readonly property bool displayNameModified: displayName !== storedDisplayName
    readonly property alias uniqueNameRow: unique
    readonly property alias displayNameRow: display

    // Shows the product as it is now.
    function reset() {
        loadedName = product ? product.name : ""
        unique.reset()
        display.reset()
    }

    // The display name back to the stored text.
    function resetDisplayName() {
        display.reset()
    }

    // Stores the display name for the current language.
    function storeDisplayName() {
        if (editor && product)
            editor.setCurrentProductTranslatedName(display.textFieldText, productType)
    }

    width: parent ? parent.width : 0
    onProductChanged: reset()
    Component.onCompleted: reset()

    TechnicalTextFieldRow {
        id: unique

        objectName: "uniqueNameRow"
        width: root.width
        label: qsTr("Unique name") + tr.bind
        description: root.uniqueNameDescription
        initialValue: root.product ? root.product.name : ""
        onTextChangedByUserInRow: {
            if (!root.product)
                return
            root.product.name = textFieldText
            // DatabaseObject.Modified
            root.product.status = Product.Modified
        }
    }

    TechnicalTextFieldRow {
        id: display

        objectName: "displayNameRow"
        width: root.width
        label: qsTr("Display name") + tr.bind + " ("
               + (typeof guiManager !== "undefined" && guiManager && guiManager.currentLanguage
                  ? guiManager.currentLanguage.name : "") + ")"
        description: root.displayNameDescription
        initialValue: root.storedDisplayName
        onTextChangedByUserInRow: {
            if (root.product && textFieldText !== root.storedDisplayName)
                root.product.status = Product.Modified
        }
    }

    Connections {
        target: typeof guiManager !== "undefined" ? guiManager : null
        function onCurrentLanguageAboutToChange() {
            if (root.product && root.displayNameModified)
                root.storeDisplayName()
        }
        function onLanguagesChanged() {
            display.reset()
        }
    }
}
