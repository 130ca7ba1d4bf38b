import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "../../Components"

// The form of one category (the editor's selected one): its title, displayed name, icon, type, banner type,
// description and images, saved (with the display check), saved under a new name or discarded through the editor.
Item {
    id: root

    property QtObject category: null
    property bool visibleCategoryTitleEdition: true
    property bool visibleCategoryDescriptionEdition: true
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject settings: typeof guiSettings !== "undefined" ? guiSettings : null
    readonly property QtObject configuration: typeof configurationManager !== "undefined" && configurationManager
                                              && configurationManager.hasConfiguration
                                              ? configurationManager.configuration : null
    readonly property QtObject bannerManager: configuration && configuration.generalSettings
                                              ? configuration.generalSettings.bannerManager : null
    readonly property QtObject currentUser: typeof serviceMenuTree !== "undefined" && serviceMenuTree
                                            ? serviceMenuTree.currentUser : null
    readonly property bool factoryUser: currentUser !== null && currentUser.id === TechnicalUser.Factory
    readonly property bool tossaniVariable: typeof gGuiEnv !== "undefined" && gGuiEnv !== null
                                            && typeof gGuiEnv.getTossaniVariable === "function"
                                            && gGuiEnv.getTossaniVariable() === true
    readonly property string categoryNameString: category && category.title !== "" ? category.translatedName
                                                                                   : qsTr("Beverage Category") + tr.bind
    readonly property string languageName: typeof guiManager !== "undefined" && guiManager
                                           && guiManager.currentLanguage ? guiManager.currentLanguage.name : ""
    readonly property var iconChoices: [
        { "text": qsTr("Drink") + tr.bind, "value": "qrc:/qml/images/category/icon_drink.png" },
        { "text": qsTr("Hot cold") + tr.bind, "value": "qrc:/qml/images/category/icon_hot_cold.png" },
        { "text": qsTr("Snack") + tr.bind, "value": "qrc:/qml/images/category/icon_snack.png" },
        { "text": qsTr("Sweet") + tr.bind, "value": "qrc:/qml/images/category/icon_sweet.png" },
        { "text": qsTr("CoffeeToGo") + tr.bind, "value": "qrc:/qml/images/category/icon_coffee_to_go.png" }
    ]
    readonly property alias imageDialog: imageDialog
    readonly property alias saveAsKeyboard: saveAsKeyboard
    // The title when Save As opened.
    property string titleAtSelection: ""

    signal saved()

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager && text !== "")
            guiManager.displayToast(text)
    }

    function saveToast(success) {
        if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
            serviceMenuModule.displaySaveToast(success)
    }

    function discardToast(success) {
        if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
            serviceMenuModule.displayDiscardToast(success)
    }

    function load() {
        titleRow.textFieldText = category ? category.title : ""
        displayName.textFieldText = category ? category.translatedName : ""
        descriptionRow.textFieldText = category ? category.description : ""
        loadIcon()
        typeRow.initialValue = category && editor ? typeRow.findTextBasedOnValue(String(category.categoryType)) : ""
        typeRow.reset()
        var model = category && bannerManager ? bannerManager.getModel(category.bannerType) : null
        bannerRow.initialValue = model ? model.translatedConfigurationName : ""
        bannerRow.reset()
    }

    function loadIcon() {
        iconRow.initialValue = category ? iconRow.findTextBasedOnValue(String(category.iconSource)) : ""
        iconRow.reset()
    }

    function saveCategory() {
        if (!category || !editor)
            return
        var displayError = false
        if (category.isDisplayed) {
            var error = editor.canDisplayCategory(category)
            // Category::NoError and AlreadyDisplayed.
            if (error !== 0 && error !== 1) {
                toast(editor.categoryErrorString(error))
                category.isDisplayed = false
                displayError = true
            }
        }
        editor.setCurrentCategoryTranslatedName(displayName.textFieldText)
        var done = editor.saveCurrentCategory()
        // A refused store says so and keeps the form on the modified category.
        if (!done || !displayError)
            saveToast(done)
        if (done)
            saved()
    }

    function askDiscard() {
        if (typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        globalConfirmDialog.title = qsTr("Discard") + tr.bind
        globalConfirmDialog.text = qsTr("Discard all modifications ?") + tr.bind
        globalConfirmDialog.target = discarding
        globalConfirmDialog.show()
    }

    // False when the new category's removal was refused: it stays, and the form on it.
    function discardCategory() {
        var edited = category
        if (!edited || !editor)
            return true
        displayName.textFieldText = edited.translatedName
        var done = true
        if (edited.status === Category.New) {
            // Its removal stores the display again, which the file can refuse.
            done = editor.deleteCategory(edited)
            if (!done)
                discardToast(false)
        } else {
            discardToast(editor.discardBeverageCategory(edited))
        }
        if (category === edited)
            load()
        return done
    }

    function saveAsCategory() {
        if (!category)
            return
        titleAtSelection = category.title
        saveAsKeyboard.open(category.title)
    }

    function closeDialogs() {
        imageDialog.close()
        saveAsKeyboard.close()
    }

    function comboDialog() {
        return typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
    }

    width: parent ? parent.width : 0
    height: column.height
    onCategoryChanged: load()
    onVisibleChanged: {
        if (visible)
            load()
        else
            closeDialogs()
    }

    Connections {
        target: root.category
        ignoreUnknownSignals: true

        function onIconSourceChanged() {
            root.loadIcon()
        }
    }

    QtObject {
        id: discarding

        function confirmed() {
            root.discardCategory()
        }
    }

    Column {
        id: column

        width: parent.width
        spacing: 10

        TechnicalTextFieldRow {
            id: titleRow

            objectName: "categoryTitle"
            width: parent.width
            visible: root.visibleCategoryTitleEdition
            label: qsTr("Unique Title") + tr.bind
            description: qsTr("Unique name identifying category") + tr.bind
            onTextChangedByUserInRow: {
                if (root.category)
                    root.category.title = textFieldText
            }
        }

        TechnicalTextFieldRow {
            id: displayName

            objectName: "categoryDisplayName"
            width: parent.width
            label: qsTr("Display name") + " (" + root.languageName + ")" + tr.bind
            description: qsTr("Unique name identifying category") + tr.bind
            onTextChangedByUserInRow: {
                if (!root.category)
                    return
                if (textFieldText !== root.category.translatedName)
                    root.category.status = Category.Modified
                else if (root.category.status === Category.Modified)
                    root.category.status = Category.NotModified
            }
        }

        TechnicalComboBoxWithDialogRow {
            id: iconRow

            objectName: "categoryIcon"
            width: parent.width
            visible: root.settings !== null && root.settings.categoriesHaveIcon === true
            label: qsTr("icon : ") + tr.bind
            description: qsTr("Category representation") + tr.bind
            dialogTitle: qsTr("Choose Icon type") + tr.bind
            useModelDataText: true
            model: root.iconChoices
            dialog: root.comboDialog()
            onSelectionChangedByUser: {
                if (root.category && index >= 0 && index < root.iconChoices.length)
                    root.category.iconSource = root.iconChoices[index].value
            }
        }

        Item {
            width: parent.width
            height: typeRow.height

            TechnicalComboBoxWithDialogRow {
                id: typeRow

                objectName: "categoryType"
                width: parent.width
                enabled: root.settings !== null && root.settings.categoriesHaveType === true
                label: qsTr("type : ") + tr.bind
                description: qsTr("Category type") + tr.bind
                dialogTitle: qsTr("Choose Category type") + tr.bind
                useModelDataText: true
                model: root.editor ? root.editor.categoryTypeListModel() : []
                dialog: root.comboDialog()
                onSelectionChangedByUser: {
                    var entry = currentModelItem
                    if (root.category && entry)
                        root.category.categoryType = parseInt(entry.value)
                }
            }
            MouseArea {
                objectName: "categoryTypeRefusal"
                anchors.fill: parent
                visible: !typeRow.enabled
                onClicked: root.toast(qsTr("Your machine model does not use Category type feature.") + tr.bind)
            }
        }

        TechnicalComboBoxWithDialogRow {
            id: bannerRow

            objectName: "categoryBannerType"
            width: parent.width
            visible: root.settings !== null && root.settings.hasCustomBannerSupport === true
            enabled: !root.tossaniVariable || root.factoryUser
            label: qsTr("Banner type:") + tr.bind
            description: qsTr("Choose the Banner type for current description") + tr.bind
            dialogTitle: qsTr("Choose Banner type") + tr.bind
            labelPropertyName: "translatedConfigurationName"
            model: root.bannerManager ? root.bannerManager.models : []
            dialog: typeof globalStringListDialog2 !== "undefined" ? globalStringListDialog2 : root.comboDialog()
            onSelectionChangedByUser: {
                var entry = currentModelItem
                if (root.category && entry)
                    root.category.bannerType = entry.getConf()
            }
        }

        TechnicalTextFieldRow {
            id: descriptionRow

            objectName: "categoryDescription"
            width: parent.width
            visible: root.visibleCategoryDescriptionEdition
            label: qsTr("Description :") + tr.bind
            description: qsTr("Description identifying category") + tr.bind
            onTextChangedByUserInRow: {
                if (root.category)
                    root.category.description = textFieldText
            }
        }

        Row {
            width: parent.width
            spacing: 20

            CategoryImageTile {
                objectName: "categoryImage"
                title: qsTr("Image : ") + tr.bind
                source: root.category ? root.category.imageSource : ""
                onChoose: imageDialog.openTarget("image")
            }
            CategoryImageTile {
                objectName: "categoryLogo"
                visible: root.settings !== null && root.settings.hasProductCategoryLogo === true
                         && (!root.tossaniVariable || root.factoryUser)
                title: qsTr("Image : ") + tr.bind
                source: root.category ? root.category.logoSource : ""
                onChoose: imageDialog.openTarget("logo")
            }
        }
    }

    ProductSaveAsKeyboard {
        id: saveAsKeyboard

        onEntered: {
            if (!root.category || !root.editor)
                return
            if (name === root.category.title && name === root.titleAtSelection) {
                root.toast(qsTr("Failed to save: a Category with the same Name exist") + tr.bind)
                return
            }
            root.editor.setCurrentCategoryTranslatedName(displayName.textFieldText)
            var done = name !== "" && root.editor.saveAsCurrentCategory(name)
            root.saveToast(done)
            if (done)
                root.saved()
        }
    }

    ProductImageFileDialog {
        id: imageDialog

        property string target: "image"

        function openTarget(which) {
            target = which
            show()
        }

        objectName: "categoryImageDialog"
        kindTitle: qsTr("Choose an image for category ") + tr.bind
        nameText: root.category ? root.category.title : ""
        onAccepted: {
            if (!root.category)
                return
            if (target === "logo")
                root.category.logoSource = fileUrl
            else
                root.category.imageSource = fileUrl
        }
    }
}
