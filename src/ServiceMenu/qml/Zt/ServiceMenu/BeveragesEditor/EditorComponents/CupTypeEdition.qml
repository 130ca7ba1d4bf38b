import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "../../Components"

// The form of one cup type (the editor's selected one): its unique and displayed names, its maximum quantity and
// its icon, edited in the cup type and saved, saved under a new name or discarded through the editor.
Item {
    id: root

    property QtObject cupType: null
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property string cupNameString: cupType && cupType.name !== "" ? cupType.translatedName
                                                                           : qsTr("Cup Type") + tr.bind
    readonly property string languageName: typeof guiManager !== "undefined" && guiManager
                                           && guiManager.currentLanguage ? guiManager.currentLanguage.name : ""
    readonly property string defaultIcon: "qrc:/com/zt/beverageseditor/gfx/default_beverage.png"
    readonly property alias imageDialog: imageDialog
    readonly property alias saveAsKeyboard: saveAsKeyboard

    signal goBack()

    function saveToast(success) {
        if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
            serviceMenuModule.displaySaveToast(success)
    }

    function discardToast(success) {
        if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
            serviceMenuModule.displayDiscardToast(success)
    }

    function load() {
        uniqueName.textFieldText = cupType ? cupType.name : ""
        displayName.textFieldText = cupType ? cupType.translatedName : ""
        quantity.initialValue = cupType ? cupType.maximumQuantity : 0
        quantity.reset()
    }

    function saveCupType() {
        if (!cupType || !editor)
            return
        saveToast(editor.saveCupType(cupType))
        goBack()
    }

    function discardCupType() {
        if (!cupType || !editor)
            return
        if (cupType.status === CupType.NotModified) {
            goBack()
            return
        }
        if (typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        globalConfirmDialog.title = qsTr("Discard") + tr.bind
        globalConfirmDialog.text = qsTr("Discard all modifications ?") + tr.bind
        globalConfirmDialog.target = discarding
        globalConfirmDialog.show()
    }

    function saveAsCupType() {
        if (cupType)
            saveAsKeyboard.open(cupType.name)
    }

    function closeDialogs() {
        imageDialog.close()
        saveAsKeyboard.close()
    }

    width: parent ? parent.width : 0
    height: column.height
    onCupTypeChanged: load()
    onVisibleChanged: {
        if (!visible)
            closeDialogs()
    }

    QtObject {
        id: discarding

        function confirmed() {
            var cup = root.cupType
            if (!cup || !root.editor)
                return
            if (cup.status === CupType.New)
                root.editor.deleteCupType(cup)
            else
                root.discardToast(root.editor.discardCupType(cup))
            root.goBack()
        }
    }

    Column {
        id: column

        width: parent.width
        spacing: 10

        TechnicalTextFieldRow {
            id: uniqueName

            objectName: "cupTypeUniqueName"
            width: parent.width
            label: qsTr("Unique name") + tr.bind
            description: qsTr("Unique name identifying cup type") + tr.bind
            onTextChangedByUserInRow: {
                if (!root.cupType)
                    return
                root.cupType.name = textFieldText
                if (root.editor)
                    root.editor.setCurrentCupTypeTranslatedName(root.cupType.translatedName)
            }
        }

        TechnicalTextFieldRow {
            id: displayName

            objectName: "cupTypeDisplayName"
            width: parent.width
            label: qsTr("Display name") + " (" + root.languageName + ")" + tr.bind
            description: qsTr("Unique name identifying cup type") + tr.bind
            onTextChangedByUserInRow: {
                if (root.cupType && root.editor)
                    root.editor.setCurrentCupTypeTranslatedName(textFieldText)
            }
        }

        TechnicalPickerWithKeypadRow {
            id: quantity

            objectName: "cupTypeMaximumQuantity"
            width: parent.width
            label: qsTr("Maximum quantity") + tr.bind
            description: qsTr("Maximum quantity of the current cup type") + tr.bind
            min: 0
            max: 50
            unitText: " oz (" + (root.cupType ? root.cupType.maximumQuantityMl : 0) + "ml)"
            onValueChangedByUser: {
                if (root.cupType && value !== initialValue)
                    root.cupType.maximumQuantity = value
            }
        }

        TechnicalLabelTextRow {
            id: iconRow

            objectName: "cupTypeIconRow"
            width: parent.width
            height: 140
            label: qsTr("icon : ") + tr.bind
            description: qsTr("Cup Type representation") + tr.bind

            // The cup type's own icon; the default one shows when it has none or it does not load.
            Image {
                id: probe

                visible: false
                source: root.cupType ? root.cupType.iconSource : ""
            }

            Image {
                id: icon

                objectName: "cupTypeIcon"
                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 120
                height: 120
                fillMode: Image.PreserveAspectFit
                source: probe.source != "" && probe.status !== Image.Error ? probe.source : root.defaultIcon

                MouseArea {
                    objectName: "cupTypeIconArea"
                    anchors.fill: parent
                    onClicked: imageDialog.show()
                }
            }
        }
    }

    ProductSaveAsKeyboard {
        id: saveAsKeyboard

        onEntered: {
            if (name === "" || !root.editor)
                return
            root.saveToast(root.editor.saveAsCurrentCupType(name))
            root.goBack()
        }
    }

    ZTFileDialog {
        id: imageDialog

        objectName: "cupTypeImageDialog"
        title: qsTr("Choose an image for cup type ") + " " + (root.cupType ? root.cupType.name : "") + tr.bind
        nameFilters: typeof fileSystemUtility !== "undefined" && fileSystemUtility
                     ? fileSystemUtility.supportedImageFiles : []
        rootFolder: typeof ImagesFolderPath !== "undefined" ? ImagesFolderPath : ""
        isPathVisible: false
        onAccepted: {
            if (root.cupType)
                root.cupType.iconSource = fileUrl
        }
    }
}
