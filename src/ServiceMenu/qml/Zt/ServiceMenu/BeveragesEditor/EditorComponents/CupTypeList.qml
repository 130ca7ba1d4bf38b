import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The cup types with the display settings of the cup-size choice; on Tamber the cup types of the two turrets in
// their place. Each row edits, duplicates or deletes its cup type through the editor; edit asks the page for the
// form of the selected one.
Column {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject settings: editor ? editor.cupTypeSettings : null
    readonly property QtObject configuration: typeof configurationManager !== "undefined" && configurationManager
                                              && configurationManager.hasConfiguration
                                              ? configurationManager.configuration : null
    readonly property bool tamber: typeof isModelTamber !== "undefined" && isModelTamber === true
    readonly property bool initialState: !iconRow.modified && !nameRow.modified && !unitRow.modified
                                         && !turret1Row.modified && !turret2Row.modified
    // The editor's cup types named by the turret rows, null for none.
    readonly property QtObject cupTypeTurret1: editor && turret1Row.currentValue !== ""
                                               ? editor.cupTypeInTurretFromString(turret1Row.currentValue) : null
    readonly property QtObject cupTypeTurret2: editor && turret2Row.currentValue !== ""
                                               ? editor.cupTypeInTurretFromString(turret2Row.currentValue) : null
    property real listHeight: 800
    readonly property alias view: listView

    signal edit()

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager && text !== "")
            guiManager.displayToast(text)
    }

    function turretName(cupType) {
        return cupType ? cupType.name : ""
    }

    // The rows take the stored values again.
    function init() {
        iconRow.initialValue = settings ? settings.iconVisible : false
        iconRow.reset()
        nameRow.initialValue = settings ? settings.nameVisible : false
        nameRow.reset()
        unitRow.initialValue = settings ? settings.unitToString(settings.unit) : ""
        unitRow.reset()
        turret1Row.initialValue = configuration ? turretName(configuration.cupTypeInTurret1) : ""
        turret1Row.reset()
        turret2Row.initialValue = configuration ? turretName(configuration.cupTypeInTurret2) : ""
        turret2Row.reset()
    }

    // Any cup-size customisation goes with the settings: the technician confirms that first.
    function saveSettings() {
        if (!editor)
            return
        if (editor.anyRecipeCustomizations(RecipeCustomization.CupSize)
                && typeof globalConfirmDialog !== "undefined" && globalConfirmDialog) {
            globalConfirmDialog.title = qsTr("Confirm deletion") + tr.bind
            globalConfirmDialog.text = qsTr("All cup size customizations will be erased. Do you want to continue ?")
                    + tr.bind
            globalConfirmDialog.target = settingsRemoval
            globalConfirmDialog.show()
            return
        }
        storeSettings()
    }

    function storeSettings() {
        if (!editor || !settings)
            return
        var module = typeof serviceMenuModule !== "undefined" ? serviceMenuModule : null
        // A recipe that kept its cup-size rows: the settings wait, as edited, for another try.
        if (!editor.removeAllRecipeCustomizations(RecipeCustomization.CupSize)) {
            if (module)
                module.displaySaveToast(false)
            return
        }
        var previous = { "icon": settings.iconVisible, "name": settings.nameVisible, "unit": settings.unit }
        settings.iconVisible = iconRow.checked
        settings.nameVisible = nameRow.checked
        if (unitRow.modified && unitRow.currentIndex >= 0)
            settings.unit = unitRow.currentIndex
        var turret1 = cupTypeTurret1
        var turret2 = cupTypeTurret2
        var saved = editor.saveCupTypeSettings()
        if (!saved) {
            // The settings keep what is stored; the rows keep the edit for another try.
            settings.iconVisible = previous.icon
            settings.nameVisible = previous.name
            settings.unit = previous.unit
        } else if (turret1 && turret2 && configuration) {
            saved = configuration.saveCupTypeInTurret(turret1.dbId, turret2.dbId)
        }
        if (module)
            module.displaySaveToast(saved)
        if (saved)
            init()
    }

    function discardSettings() {
        init()
        if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
            serviceMenuModule.displayDiscardToast(true)
    }

    function editRow(cupType) {
        if (!editor)
            return
        editor.selectCupType(cupType)
        edit()
        toast(qsTr("Editing Cup Type") + tr.bind)
    }

    function duplicateRow(cupType) {
        if (!editor)
            return
        editor.selectCupType(cupType)
        if (editor.duplicateSelectedCupType()) {
            edit()
            toast(qsTr("Cup Type duplicated") + tr.bind)
        } else {
            toast(qsTr("Failed") + tr.bind)
        }
    }

    function askDelete(cupType) {
        if (typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        deletion.cupType = cupType
        globalConfirmDialog.title = qsTr("Confirm delete") + tr.bind
        globalConfirmDialog.text
                = qsTr("This cup type may be used in other configurations. Are you sure you want to delete it ?")
                + tr.bind
        globalConfirmDialog.target = deletion
        globalConfirmDialog.show()
    }

    function comboDialog() {
        return typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
    }

    width: parent ? parent.width : 0
    spacing: 5
    onVisibleChanged: init()
    Component.onCompleted: init()

    QtObject {
        id: settingsRemoval

        function confirmed() {
            root.storeSettings()
        }
    }

    QtObject {
        id: deletion

        property QtObject cupType: null

        function confirmed() {
            var done = root.editor !== null && root.editor.deleteCupType(cupType)
            cupType = null
            root.toast(done ? qsTr("Cup type removed") + tr.bind : qsTr("Failed to remove Cup type") + tr.bind)
        }
    }

    TechnicalCheckBoxRow {
        id: iconRow

        objectName: "cupTypeIconVisible"
        width: parent.width
        visible: !root.tamber
        label: qsTr("Show Icon in customization choice screen") + tr.bind
        description: qsTr("Enable the visibility of icon when cup type is shown") + tr.bind
    }
    TechnicalCheckBoxRow {
        id: nameRow

        objectName: "cupTypeNameVisible"
        width: parent.width
        visible: !root.tamber
        label: qsTr("Show Name in customization choice screen") + tr.bind
        description: qsTr("Enable the visibility of name when cup type is shown") + tr.bind
    }
    TechnicalComboBoxWithDialogRow {
        id: unitRow

        objectName: "cupTypeUnit"
        width: parent.width
        visible: !root.tamber
        label: qsTr("Unit") + tr.bind
        description: qsTr("Choose unit for each cup") + tr.bind
        dialogTitle: label
        model: root.settings ? root.settings.units : []
        dialog: root.comboDialog()
    }
    TechnicalComboBoxWithDialogRow {
        id: turret1Row

        objectName: "cupTypeTurret1"
        width: parent.width
        visible: root.tamber
        label: qsTr("Cup type in turret 1") + tr.bind
        description: qsTr("Choose cup type in turret 1") + tr.bind
        dialogTitle: label
        model: root.editor ? root.editor.cupTypes : []
        dialog: root.comboDialog()
    }
    TechnicalComboBoxWithDialogRow {
        id: turret2Row

        objectName: "cupTypeTurret2"
        width: parent.width
        visible: root.tamber
        label: qsTr("Cup type in turret 2") + tr.bind
        description: qsTr("Choose cup type in turret 2") + tr.bind
        dialogTitle: label
        model: root.editor ? root.editor.cupTypes : []
        dialog: root.comboDialog()
    }
    ListViewHeader {
        id: header

        objectName: "cupTypeListHeader"
        visible: !root.tamber
        searchVisible: false
        text: qsTr("New Cup Type") + tr.bind
        onNewButtonClicked: {
            if (root.editor && root.editor.addNewCupType())
                root.edit()
        }
    }
    Text {
        objectName: "cupTypeListEmpty"
        width: parent.width
        height: 80
        visible: !root.tamber && listView.count === 0
        text: qsTr("No Cup") + tr.bind
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: 22
    }
    ListView {
        id: listView

        objectName: "cupTypeListView"
        width: parent.width
        height: visible ? Math.max(0, root.listHeight - y) : 0
        visible: !root.tamber && count > 0
        clip: true
        interactive: contentHeight > height
        model: root.editor ? root.editor.cupTypeList : []
        boundsBehavior: Flickable.StopAtBounds
        delegate: ListViewDelegate {
            readonly property QtObject cupType: modelData

            objectName: "cupTypeRow_" + index
            width: listView.width
            // The image's place kept without an icon: the names line up.
            forceImage: true
            iconSource: cupType ? cupType.iconSource : ""
            labelText: cupType ? cupType.translatedName : ""
            onLabelClicked: root.editRow(cupType)
            actionBar: [
                Image {
                    objectName: "rowEditButton"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    width: 60
                    height: 60
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/com/zt/beverageseditor/gfx/editBlueIcon.png"

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.editRow(cupType)
                    }
                },
                Image {
                    objectName: "rowDuplicateButton"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    width: 60
                    height: 60
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/com/zt/beverageseditor/gfx/duplicateBlueIcon.png"

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.duplicateRow(cupType)
                    }
                },
                Image {
                    objectName: "rowDeleteButton"
                    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                    width: 60
                    height: 60
                    fillMode: Image.PreserveAspectFit
                    source: "qrc:/com/zt/beverageseditor/gfx/deleteBlueIcon.png"

                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.askDelete(cupType)
                    }
                }
            ]
        }
    }
}
