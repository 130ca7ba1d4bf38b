import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../../Components"

// A canister's properties, edited on copies taken when the dialog opens: its name, its ingredient kind, its weight
// when full (soluble canisters), its colour and, with the ingredients menu, its ingredient. The caller applies the
// copies on confirmed(); closing forgets them.
ZTDialogBase {
    id: root

    property QtObject canister: null
    property var canisterLogicalIds: []
    property int indexLogicalCanisterId: -1
    property int indexLogicalIdInit: -1
    property int weightWhenFull: 0
    property int indexProductId: -1
    property string canisterName: ""
    property string canisterColor: "#ffffff"
    property url canisterBrand: ""
    property string canisterProductName: ""
    readonly property string canisterReadableId: indexLogicalCanisterId >= 0
                                                 && indexLogicalCanisterId < canisterLogicalIds.length
                                                 ? canisterLogicalIds[indexLogicalCanisterId] : ""
    // The product id of the canister when the dialog opened: choosing an ingredient changes it at once.
    property int openingProductId: -1
    property string buttonCancelLabel: qsTr("Cancel") + tr.bind
    property string buttonOkLabel: qsTr("Ok") + tr.bind
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property bool hasIngredientsMenu: typeof guiSettings !== "undefined" && guiSettings
                                               && guiSettings.hasIngredientsMenu()
    readonly property bool soluble: canister !== null && canister.isSoluble()
    readonly property bool darkColor: typeof guiManager !== "undefined" && guiManager
                                      ? guiManager.isColorDark(canisterColor) : false

    signal confirmed()
    signal rejected()

    function copyCanister() {
        if (!canister) {
            clearCopies()
            return
        }
        canisterName = canister.name
        weightWhenFull = canister.threshold ? canister.threshold.weightWhenFull : 0
        canisterColor = canister.color
        canisterBrand = canister.sourceBrand
        indexProductId = canister.productId
        openingProductId = canister.productId
        canisterProductName = editor ? editor.canisterProductNameFromId(canister.productId) : ""
        nameField.reset()
        weightPicker.reset()
        ingredientRow.reset()
    }

    function clearCopies() {
        canister = null
        canisterLogicalIds = []
        indexLogicalCanisterId = -1
        indexLogicalIdInit = -1
        weightWhenFull = 0
        indexProductId = -1
        openingProductId = -1
        canisterName = ""
        canisterColor = "#ffffff"
        canisterBrand = ""
        canisterProductName = ""
    }

    function hasDifferences() {
        if (!canister)
            return false
        return canisterName !== canister.name
                || (canister.threshold !== null && weightWhenFull !== canister.threshold.weightWhenFull)
                || canisterColor !== canister.color || indexLogicalCanisterId !== indexLogicalIdInit
                || String(canisterBrand) !== String(canister.sourceBrand) || canister.productId !== openingProductId
    }

    function leave() {
        if (editor)
            editor.discardCanistersChanges()
        rejected()
        if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
            serviceMenuModule.isIgnoreInactivityTimer = false
        close()
    }

    function cancel() {
        if (!hasDifferences() || typeof globalConfirmDialog === "undefined" || !globalConfirmDialog) {
            leave()
            return
        }
        globalConfirmDialog.title = qsTr("Discard modifications") + tr.bind
        globalConfirmDialog.text = qsTr("Are you sure you want to discard your modifications ?") + tr.bind
        globalConfirmDialog.target = discardQuestion
        globalConfirmDialog.show()
    }

    function confirm() {
        if (hasIngredientsMenu && canister && canisterReadableId !== qsTranslate("Canister", "Nothing")
                && editor && canisterReadableId !== editor.canisterProductReadableTypeFromId(canister.productId)) {
            if (typeof guiManager !== "undefined" && guiManager)
                guiManager.displayToast(
                            qsTr("The Type of the ingredient selected is not compatible with the Canister Logical Id.")
                            + tr.bind)
            return
        }
        confirmed()
    }

    objectName: "canisterDialog"
    title: qsTr("Canister's properties") + tr.bind
    width: parent ? Math.min(parent.width * 0.9, 900) : 800
    // As high as its rows and buttons, within the screen (the rows scroll beyond it).
    height: parent ? Math.min(parent.height * 0.85, bodyArea.y + column.height + 10 + buttons.height + margins) : 1000
    onOpened: copyCanister()
    // Another kind offers other products: none of them is the chosen one yet.
    onCanisterReadableIdChanged: Qt.callLater(ingredientRow.reset)
    onVisibleChanged: {
        if (!visible) {
            colorDialog.close()
            clearCopies()
        }
    }

    // The shared confirmation's target for the discard question (its confirmed() leaves the dialog).
    QtObject {
        id: discardQuestion

        function confirmed() {
            root.leave()
        }
    }

    Flickable {
        objectName: "canisterDialogRows"
        anchors.top: parent.top
        anchors.bottom: buttons.top
        anchors.bottomMargin: 10
        width: parent.width
        contentHeight: column.height
        clip: true

        Column {
            id: column

            width: parent.width
            spacing: 10

            Text {
                text: qsTr("Canister Name") + tr.bind
                font.pixelSize: 24
                font.bold: true
            }

            ZTTextField {
                id: nameField

                objectName: "canisterNameField"
                width: parent.width
                maximumLength: 24
                keyboardTitle: qsTr("Choose new name") + tr.bind
                initialValue: root.canisterName
                onTextChangedByUser: root.canisterName = text
            }

            Grid {
                objectName: "canisterKinds"
                width: parent.width
                columns: 2
                rowSpacing: 8
                columnSpacing: 10

                Repeater {
                    model: root.canisterLogicalIds

                    ZTRadioButton {
                        objectName: "canisterKind" + index
                        width: column.width / 2 - 10
                        text: modelData + tr.bind
                        checked: index === root.indexLogicalCanisterId
                        onClicked: root.indexLogicalCanisterId = index
                    }
                }
            }

            Row {
                visible: root.soluble
                spacing: 10

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Weight when full") + tr.bind
                    font.pixelSize: 24
                }

                ZTPickerWithKeypad {
                    id: weightPicker

                    objectName: "weightWhenFullPicker"
                    width: 300
                    min: 0
                    max: 5000
                    stepValue: 100
                    keypadTitle: qsTr("Weight when full") + tr.bind
                    initialValue: root.weightWhenFull
                    // Buttons and keypad alike.
                    onValueChanged: {
                        if (root.visible)
                            root.weightWhenFull = Math.round(value)
                    }
                }

                Text {
                    objectName: "weightWhenFullText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("gr") + ". ( " + (root.weightWhenFull * 0.035274).toFixed(2) + " " + qsTr("oz")
                          + ". )" + tr.bind
                    font.pixelSize: 22
                }
            }

            ZTButton {
                objectName: "changeColorButton"
                width: 300
                height: 70
                text: qsTr("Change Color") + tr.bind
                normalColor: root.canisterColor
                textColor: root.darkColor ? "white" : "black"
                onClicked: {
                    colorDialog.colorString = root.canisterColor
                    colorDialog.show()
                }
            }

            TechnicalComboBoxWithDialogRow {
                id: ingredientRow

                objectName: "canisterIngredientRow"
                width: parent.width
                visible: root.hasIngredientsMenu
                label: qsTr("Ingredient") + (root.indexProductId === -1 ? qsTr(" (Not set)") : "") + tr.bind
                description: qsTr("Show used ingredient") + tr.bind
                dialogTitle: qsTr("Choose available ingredient from list") + tr.bind
                model: matchingProducts
                initialValue: root.canisterProductName
                Component.onCompleted: {
                    if (typeof globalStringListDialog !== "undefined" && globalStringListDialog)
                        dialog = globalStringListDialog
                }
                onSelectionChangedByUser: {
                    var product = matchingProducts.get(index)
                    if (!product || !root.canister)
                        return
                    root.canisterBrand = product.image
                    root.canister.productId = product.dbId
                    root.indexProductId = product.dbId
                    root.canisterProductName = product.name
                }
            }
        }
    }

    ZTSortFilterProxyModel {
        id: matchingProducts

        sourceModel: root.editor ? root.editor.canisterProducts : null
        filterRole: CanisterProduct.ReadableTypeRole
        filterFixedString: root.canisterReadableId
        sortRole: CanisterProduct.ReadableTypeRole
        dynamicSortFilter: true
    }

    CanisterConfirmCancel {
        id: buttons

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        dialog: root
        onCancel: root.cancel()
        onConfirm: root.confirm()
    }

    ZTColorDialog {
        id: colorDialog

        objectName: "canisterColorDialog"
        parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : root
        title: qsTr("Choose new color") + tr.bind
        onValidated: root.canisterColor = colorString
    }
}
