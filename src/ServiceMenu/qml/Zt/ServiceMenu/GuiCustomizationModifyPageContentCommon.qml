import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "Components"

// The body of a GUI customisation modify page: the values of the current customisation in an initial and a
// current copy, the page's own Save, Save as, Cancel and Restore to factory buttons, and a colour and a picture
// dialog. A model's content derives from it and adds its editing rows below the buttons: on cancelStarted it puts
// the current values into its rows, on checkInitialStateStarted it copies its rows into the current values, on
// specialSaveStarted it may refuse the save (saveRefused).
TechnicalPageContent {
    id: content

    default property alias rows: rowsColumn.data
    readonly property var customization: typeof guiCustomization !== "undefined" ? guiCustomization : null
    readonly property bool customerPackage: typeof guiPackageManager !== "undefined" && guiPackageManager !== null
                                            && guiPackageManager.specificCustomer1GuiPackage
    property int vSpacing: 5
    // Name to value, read from the customisation when the page shows.
    property var initialValues: ({})
    property var currentValues: ({})
    property string initialFooterLogo: ""
    property bool saveAsEnabled: false
    // Set by a derived content during specialSaveStarted to stop the save.
    property bool saveRefused: false

    readonly property var sizeNames: ["huge1Size", "huge2Size", "huge3Size", "title1Size", "title2Size", "title3Size",
        "title4Size", "title5Size", "body1Size", "body2Size", "body3Size", "body4Size", "body5Size", "body6Size",
        "body7Size", "body8Size", "body9Size", "body10Size", "body11Size", "body12Size", "body13Size", "body14Size",
        "body15Size", "body16Size", "body17Size"]
    // The sizes that count for the modified state only with the customer edition's package.
    readonly property var customerSizeNames: ["body3Size", "body5Size", "body6Size", "body7Size", "body8Size",
        "body9Size", "body10Size", "body11Size", "body12Size", "body13Size", "body14Size", "body15Size", "body16Size",
        "body17Size"]
    readonly property var colorNames: ["darkColor1", "darkColor2", "darkColor3", "lightColor1", "lightColor2",
        "lightColor3", "categoriesBackgroundColor", "categoriesSelectedTextColor", "tilesColorOnSelection"]
    readonly property var imageNames: ["logoSource", "logoTossaniFooterSource", "backgroundSource",
        "secondBackgroundSource", "recipeCircleSource", "leftArrowSmallSource", "leftArrowSource", "rightArrowSource",
        "backgroundBeverageOn", "backgroundBeverageOff", "beverageCarouselFront", "beverageCarouselBack",
        "enterWebPagesImageSource", "leaveWebPagesImageSource", "useOwnCupImageSource"]
    readonly property var flagNames: ["backgroundBeverageRotation", "backgroundCustomizationTransparent",
        "nutritionalInformationsSeparatorsTransparent", "headerShadesCustomizationTransparent"]

    signal cancelStarted()
    signal checkInitialStateStarted()
    signal specialSaveStarted()

    function allNames() {
        return sizeNames.concat(colorNames, imageNames, flagNames)
    }

    function readValue(name) {
        var value = customization[name]
        if (colorNames.indexOf(name) >= 0)
            return value === undefined || value === null ? "" : String(value)
        if (flagNames.indexOf(name) >= 0)
            return value === true || value === 1
        if (imageNames.indexOf(name) >= 0)
            return value === undefined || value === null ? "" : String(value)
        return Number(value)
    }

    // Both copies from the customisation.
    function readValues() {
        var initial = {}
        var current = {}
        if (customization) {
            var names = allNames()
            for (var i = 0; i < names.length; ++i) {
                initial[names[i]] = readValue(names[i])
                current[names[i]] = initial[names[i]]
            }
            initialFooterLogo = initial.logoTossaniFooterSource
        }
        initialValues = initial
        currentValues = current
    }

    // The current values back to the initial ones, shown by the rows.
    function cancelStep() {
        var current = {}
        for (var name in initialValues)
            current[name] = initialValues[name]
        currentValues = current
        cancelStarted()
        checkState()
        saveAsEnabled = customization !== null && !customization.isGuiCustomizationFilesLimitReached()
    }

    function differs(name) {
        var initial = initialValues[name]
        var current = currentValues[name]
        if (colorNames.indexOf(name) >= 0)
            return String(initial).toLowerCase() !== String(current).toLowerCase()
        return initial !== current
    }

    function checkState() {
        checkInitialStateStarted()
        var names = allNames()
        var changed = false
        for (var i = 0; i < names.length && !changed; ++i) {
            if (!customerPackage && customerSizeNames.indexOf(names[i]) >= 0)
                continue
            changed = differs(names[i])
        }
        modified = changed
    }

    // A value chosen outside the rows (a dialog): the rows show it and the state follows.
    function setCurrentValue(name, value) {
        checkInitialStateStarted()
        currentValues[name] = value
        cancelStarted()
        checkState()
    }

    function init() {
        readValues()
        cancelStep()
    }

    // The current values into the customisation; false when a derived content refused them.
    function writeValues() {
        checkState()
        saveRefused = false
        specialSaveStarted()
        if (saveRefused || !customization)
            return false
        var names = allNames()
        for (var i = 0; i < names.length; ++i)
            customization[names[i]] = currentValues[names[i]]
        return true
    }

    function saveCustomization() {
        if (!customization) {
            guiManager.serviceMenuModule.displaySaveToast(false)
            return
        }
        if (!writeValues())
            return
        var saved = customization.save()
        guiManager.serviceMenuModule.displaySaveToast(saved !== false)
        init()
    }

    function saveCustomizationAs() {
        if (!customization || customization.isGuiCustomizationFilesLimitReached() || !writeValues())
            return
        var name = String(customization.customizationFileName)
        var dot = name.lastIndexOf(".")
        nameField.text = dot > 0 ? name.substring(0, dot) : name
        globalKeyboard.title = qsTr("Choose the file name") + tr.bind
        globalKeyboard.text = nameField.text
        globalKeyboard.target = nameField
        globalKeyboard.show()
    }

    function cancelCustomization() {
        if (customization)
            customization.cancel()
        cancelStep()
    }

    function restoreToFactory() {
        if (!customization)
            return
        globalStringListDialog.title = qsTr("Factory customizations") + tr.bind
        globalStringListDialog.model = customization.factoryFilesList
        globalStringListDialog.selectedIndex = -1
        globalStringListDialog.target = factoryChoice
        globalStringListDialog.show()
    }

    function openColorDialog(name) {
        colorDialog.targetName = name
        colorDialog.colorString = currentValues[name] ? currentValues[name] : "#ffffff"
        colorDialog.show()
    }

    function openImageDialog(name) {
        imageDialog.targetName = name
        imageDialog.show()
    }

    function closeDialogs() {
        colorDialog.close()
        imageDialog.close()
    }

    onPageShown: init()
    onPageCompleted: init()
    onPageHidden: closeDialogs()
    onPageDestruction: closeDialogs()
    onDiscard: init()

    QtObject {
        id: nameField

        property string text: ""

        function keyboardEnter() {
            var name = text.trim()
            if (name === "") {
                guiManager.displayToast(qsTr("Invalid name") + tr.bind)
                return
            }
            var saved = content.customization.saveAs(name)
            guiManager.serviceMenuModule.displaySaveToast(saved)
            content.init()
        }
    }

    QtObject {
        id: factoryChoice

        function onItemSelected(index, label) {
            if (!content.customization || label === undefined || String(label) === "")
                return
            if (!content.customization.restoreToFactory(String(label)))
                guiManager.serviceMenuModule.displaySaveToast(false)
            content.init()
        }
    }

    Column {
        width: parent.width
        spacing: content.vSpacing

        Flow {
            objectName: "customizationButtons"
            x: 20
            width: parent.width - 40
            spacing: 20
            topPadding: 10
            bottomPadding: 10

            TechnicalButton {
                objectName: "customizationSave"
                width: 240
                height: 70
                text: qsTr("Save") + tr.bind
                enabled: content.modified
                onClicked: content.saveCustomization()
            }
            TechnicalButton {
                objectName: "customizationSaveAs"
                width: 240
                height: 70
                text: qsTr("Save as") + tr.bind
                enabled: content.saveAsEnabled
                onClicked: content.saveCustomizationAs()
            }
            TechnicalButton {
                objectName: "customizationCancel"
                width: 240
                height: 70
                text: qsTr("Cancel") + tr.bind
                enabled: content.modified
                onClicked: content.cancelCustomization()
            }
            TechnicalButton {
                objectName: "customizationRestore"
                width: 460
                height: 70
                text: qsTr("Restore to factory") + tr.bind
                onClicked: content.restoreToFactory()
            }
        }
        Column {
            id: rowsColumn

            width: parent.width
            spacing: content.vSpacing
        }
    }

    // Holds the dialogs without adding to the page's height.
    Item {
        id: dialogHolder

        width: parent.width
        height: 0

        ZTColorDialog {
            id: colorDialog

            property string targetName: ""

            objectName: "customizationColorDialog"
            visible: false
            anchors.centerIn: undefined
            x: (parent.width - width) / 2
            y: 40
            title: qsTr("Choose new color") + tr.bind
            onValidated: content.setCurrentValue(targetName, colorString)
        }

        ZTFileDialog {
            id: imageDialog

            property string targetName: ""

            objectName: "customizationImageDialog"
            visible: false
            anchors.centerIn: undefined
            x: (parent.width - width) / 2
            y: 40
            title: qsTr("Choose an image") + tr.bind
            nameFilters: typeof fileSystemUtility !== "undefined" && fileSystemUtility
                         ? fileSystemUtility.supportedImageFiles : []
            rootFolder: typeof ImagesFolderPath !== "undefined" ? ImagesFolderPath : ""
            usbVisible: true
            onAccepted: content.setCurrentValue(targetName, String(fileUrl))
        }
    }
}
