import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0

// One canister group of the canister page: its canisters side by side and the group's name under them. A tap on a
// canister selects it and opens its properties dialog; its brand, image and "NI" boxes open their dialogs. Every
// edit a canister takes emits canisterDataModified. Hiding the block closes its dialogs.
Item {
    id: root

    property QtObject group: null
    property bool editable: true
    property bool selectable: false
    property bool modeForceVisible: true
    property var exclusiveGroup: null
    property bool showBrand: false
    property bool showImage: false
    readonly property var canisters: group ? group.canisters : []
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property bool hasIngredientsMenu: typeof guiSettings !== "undefined" && guiSettings
                                               && guiSettings.hasIngredientsMenu()
    readonly property bool factoryUser: typeof serviceMenuTree !== "undefined" && serviceMenuTree
                                        && serviceMenuTree.currentUser
                                        && serviceMenuTree.currentUser.id === TechnicalUser.Factory
    readonly property bool tamberCustomerEdition: typeof gGuiEnv !== "undefined" && gGuiEnv
                                                  && gGuiEnv.isTamberTossani()
    readonly property Item dialogParent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : root
    // The canister the file dialog is open for, and whether it chooses its brand (else its image).
    property QtObject fileTarget: null
    property bool choosingBrand: true
    property real canisterWidth: 140
    property real canisterHeight: 300

    signal canisterSelected(QtObject canister)
    signal canisterDataModified()
    signal canisterDataNotChanged()

    function indexOf(canister) {
        for (var i = 0; i < canisters.length; ++i) {
            if (canisters[i] === canister)
                return i
        }
        return -1
    }

    function select(canister) {
        if (group)
            group.selectCanister(indexOf(canister))
    }

    function showsImage(canister) {
        var syrups = editor !== null && group === editor.syrupGroup
        return showImage && (syrups || canister.isTossaniCanister
                             || (canister.isEspressoCanister && tamberCustomerEdition))
    }

    // The customer firm's canisters keep their pictures, except for the Factory user.
    function picturesEditable(canister) {
        return !canister.isTossaniCanister || factoryUser
    }

    function openFileDialog(canister, brand) {
        if (!picturesEditable(canister))
            return
        select(canister)
        fileTarget = canister
        choosingBrand = brand
        fileDialog.title = (brand ? qsTr("Choose an image for brand canister") : qsTr("Choose an new image for canister"))
                + " " + canister.translatedName + tr.bind
        fileDialog.show()
    }

    function setPicture(canister, brand, address) {
        if (!canister)
            return
        if (brand)
            canister.sourceBrand = address
        else
            canister.sourceImage = address
        canisterDataModified()
    }

    function clearPicture(canister, brand) {
        if (!picturesEditable(canister))
            return
        select(canister)
        setPicture(canister, brand, "")
    }

    function openNutrition(canister) {
        select(canister)
        nutritionDialog.canister = canister
        nutritionDialog.title = qsTr("Nutritional Canister's properties") + " " + canister.translatedName + tr.bind
        nutritionDialog.show()
    }

    function tapCanister(canister) {
        select(canister)
        if (editable && !canister.isTossaniCanister && group) {
            canisterDialog.canister = canister
            canisterDialog.canisterLogicalIds = group.canisterLogicalIds
            canisterDialog.indexLogicalCanisterId = group.logicalIdIndex()
            canisterDialog.indexLogicalIdInit = group.logicalIdIndex()
            canisterDialog.show()
        }
        if (selectable)
            canisterSelected(canister)
    }

    function applyDialog(allowSameId) {
        var canister = canisterDialog.canister
        if (!canister || !group)
            return
        var changed = canisterDialog.indexLogicalCanisterId !== canisterDialog.indexLogicalIdInit
                || (canister.threshold !== null && canisterDialog.weightWhenFull !== canister.threshold.weightWhenFull)
                || canisterDialog.canisterName !== canister.name || canisterDialog.canisterColor !== canister.color
                || String(canisterDialog.canisterBrand) !== String(canister.sourceBrand)
                || canister.productId !== canisterDialog.openingProductId
        canister.name = canisterDialog.canisterName
        canister.color = canisterDialog.canisterColor
        if (canister.threshold)
            canister.threshold.weightWhenFull = canisterDialog.weightWhenFull
        canister.sourceBrand = canisterDialog.canisterBrand
        group.setSelectedCanisterLogicalIdIndex(canisterDialog.indexLogicalCanisterId, allowSameId)
        if (changed)
            canisterDataModified()
        else
            canisterDataNotChanged()
        if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
            serviceMenuModule.isIgnoreInactivityTimer = false
        canisterDialog.close()
    }

    function dialogConfirmed() {
        var canister = canisterDialog.canister
        if (!canister || !group)
            return
        var index = canisterDialog.indexLogicalCanisterId
        if (index !== canisterDialog.indexLogicalIdInit && group.isLogicalIdIndexAlreadyUsed(index)) {
            conflictDialog.show()
            return
        }
        applyDialog(true)
    }

    function closeDialogs() {
        conflictDialog.close()
        canisterDialog.close()
        nutritionDialog.close()
        fileDialog.close()
    }

    visible: group !== null
    width: Math.max(canisterRow.width, groupName.implicitWidth)
    height: canisterRow.height + groupName.height + 10
    onVisibleChanged: {
        if (!visible)
            closeDialogs()
    }

    Row {
        id: canisterRow

        spacing: 4

        Repeater {
            model: root.canisters

            CanisterDelegate {
                objectName: "canister_" + modelData.name
                width: root.canisterWidth
                height: root.canisterHeight
                canister: modelData
                //: $User:Canisters
                text: modelData.translatedName + tr.bind
                backgroundColor: modelData.color
                brandImage: modelData.sourceBrand
                canisterImage: modelData.sourceImage
                exclusiveGroup: root.exclusiveGroup
                checkable: root.selectable
                checked: root.group !== null && root.group.selectedCanister === modelData
                forceVisible: root.modeForceVisible
                showBrand: root.showBrand
                showClearBrand: !modelData.isTossaniCanister
                showCanisterImage: root.showsImage(modelData)
                hasIngredientMenu: root.hasIngredientsMenu
                showNutritionalInfo: root.showBrand && !root.hasIngredientsMenu
                onClicked: root.tapCanister(modelData)
                onBrandClicked: root.openFileDialog(modelData, true)
                onCanisterImageClicked: root.openFileDialog(modelData, false)
                onClearBrandClicked: root.clearPicture(modelData, true)
                onClearCanisterImageClicked: root.clearPicture(modelData, false)
                onNutritionalInfoClicked: root.openNutrition(modelData)
            }
        }
    }

    Text {
        id: groupName

        objectName: "canisterGroupName"
        anchors.top: canisterRow.bottom
        anchors.topMargin: 5
        anchors.horizontalCenter: canisterRow.horizontalCenter
        visible: root.canisters.length > 0
        height: visible ? implicitHeight : 0
        text: root.group ? root.group.canisterGroupName : ""
        font.pixelSize: 22
    }

    ZTFileDialog {
        id: fileDialog

        objectName: root.objectName + "FileDialog"
        parent: root.dialogParent
        nameFilters: typeof fileSystemUtility !== "undefined" && fileSystemUtility
                     ? fileSystemUtility.supportedImageFiles : []
        rootFolder: typeof ImagesFolderPath !== "undefined" ? ImagesFolderPath : ""
        showDeleteButton: true
        onAccepted: root.setPicture(root.fileTarget, root.choosingBrand, fileUrl)
        // The delete button marks the picture removed.
        onDeleted: {
            root.setPicture(root.fileTarget, root.choosingBrand, "//")
            close()
        }
        onVisibleChanged: {
            if (!visible)
                root.fileTarget = null
        }
    }

    NutritionalInformationDialog {
        id: nutritionDialog

        objectName: root.objectName + "NutritionDialog"
        parent: root.dialogParent
        onConfirmed: {
            if (!canister)
                return
            canister.ingredient = canisterIngredient
            canister.allergenic = canisterAllergenic
            root.canisterDataModified()
        }
        onRejected: {
            if (canister && root.editor)
                root.editor.loadNutritionalInformation(canister)
        }
    }

    CanisterDialog {
        id: canisterDialog

        objectName: root.objectName + "CanisterDialog"
        parent: root.dialogParent
        onConfirmed: root.dialogConfirmed()
    }

    ZTThreeChoiceDialog {
        id: conflictDialog

        objectName: root.objectName + "ConflictDialog"
        parent: root.dialogParent
        width: 900
        height: 400
        //: Drink settings ingredients menu, ingredient already used on another Canister
        title: qsTr("Conflict detected") + tr.bind
        //: Drink settings ingredients menu, ingredient already used on another Canister
        text: qsTr("The ingredient is already used on another Canister, do you want to swap them or create a new one with same type of ingredient ?") + tr.bind
        //: Drink settings ingredients menu, ingredient already used on another Canister
        firstLabel: qsTr("Swap") + tr.bind
        //: Drink settings ingredients menu, ingredient already used on another Canister
        secondLabel: qsTr("New one") + tr.bind
        //: Drink settings ingredients menu, ingredient already used on another Canister
        thirdLabel: qsTr("Cancel") + tr.bind
        onFirstButtonClicked: root.applyDialog(false)
        onSecondButtonClicked: root.applyDialog(true)
    }
}
