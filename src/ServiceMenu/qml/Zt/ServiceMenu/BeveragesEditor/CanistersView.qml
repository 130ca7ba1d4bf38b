import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../Components"
import "EditorComponents"

// The "Canisters" page: the editor's canister groups with their colours, brand pictures and nutritional
// information, the canisters' nutritional entries and the configuration's global allergens text. Save writes the
// canisters (and the pumps on an instant-boiler machine) and the allergens text; Discard reloads them.
ConfigurationView {
    id: page

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null

    objectName: "canistersView"
    action: MenuItem.ActionDrinkSettingsIngredientsItem
    title: qsTr("Canisters") + tr.bind
    subtitle: qsTr("Canisters ingredients") + tr.bind
    iconSource: "qrc:/com/zt/beverageseditor/gfx/canisterIcon.png"
    saveDiscardVisible: true

    content: Component {
        TechnicalPageContent {
            id: body

            readonly property QtObject editor: page.editor
            readonly property QtObject configuration: page.currentConfig
            readonly property QtObject generalSettings: configuration ? configuration.generalSettings : null
            readonly property QtObject runningMachine: configuration ? configuration.physicalMachine : null
            readonly property bool hasIngredientsMenu: typeof guiSettings !== "undefined" && guiSettings
                                                       && guiSettings.hasIngredientsMenu()
            readonly property bool smallLayout: typeof appLayout !== "undefined" && appLayout && appLayout.isSmall
            readonly property bool customerEdition: typeof machine !== "undefined" && machine && machine.isTossani
            readonly property string storedAllergens: generalSettings ? generalSettings.globalAllergensInfo : ""
            property bool canistersModified: false
            readonly property bool allergensModified: !customerEdition && allergensField.text !== storedAllergens
            readonly property real canisterWidth: 120

            function toast(text) {
                if (typeof guiManager !== "undefined" && guiManager)
                    guiManager.displayToast(text)
            }

            function saveCanisters() {
                var success = editor !== null && editor.saveCanisters()
                if (editor && editor.physicalMachine && editor.physicalMachine.hasInstantBoiler)
                    success = editor.savePumps() && success
                if (generalSettings && !customerEdition) {
                    var allergens = generalSettings.globalAllergensInfo
                    var typed = allergensField.text
                    generalSettings.globalAllergensInfo = typed
                    var general = configuration.saveGeneralSettings()
                    if (!general) {
                        // The settings keep what is stored, the field the typed text.
                        generalSettings.globalAllergensInfo = allergens
                        allergensField.textInput.text = typed
                    }
                    success = general && success
                }
                // A refused store keeps the page modified: Discard gives the stored values back.
                if (success) {
                    canistersModified = false
                    allergensField.reset()
                }
                if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
                    serviceMenuModule.displaySaveToast(success)
            }

            function discardCanisters() {
                var success = editor !== null && editor.discardCanistersChanges()
                canistersModified = false
                allergensField.reset()
                if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
                    serviceMenuModule.displayDiscardToast(success)
            }

            function closeDialogs() {
                nutritionEdit.close()
            }

            function openNutritionEdit() {
                var canister = editor ? editor.firstCanister() : null
                if (!canister)
                    return
                nutritionEdit.canister = canister
                nutritionEdit.show()
            }

            function nutritionConfirmed() {
                var canister = nutritionEdit.canister
                if (!canister || !editor)
                    return
                if (!editor.saveNutritionalInformationData(canister)) {
                    toast(qsTr("Failed to save nutritional information") + tr.bind)
                    // The dialog closes itself once confirmed: it stays by opening again.
                    Qt.callLater(nutritionEdit.show)
                    return
                }
                editor.discardCanistersChanges()
                if (hasIngredientsMenu && !editor.reloadCanisterProductsNutritionalInformation())
                    toast(qsTr("Fail to reload ingredient ListModel") + tr.bind)
            }

            objectName: "canistersBody"
            modified: canistersModified || allergensModified
            onSave: saveCanisters()
            onDiscard: discardCanisters()
            onPageHidden: closeDialogs()

            Column {
                id: column

                width: body.width
                spacing: 10

                Text {
                    objectName: "canistersHelp"
                    width: parent.width
                    text: qsTr("Click on canister to change its properties") + tr.bind
                    font.pixelSize: 22
                    wrapMode: Text.Wrap
                }

                Text {
                    objectName: "canistersBrandHelp"
                    width: parent.width
                    visible: !body.smallLayout && !body.hasIngredientsMenu
                    text: qsTr("Click on top right rectangle to change brand image") + tr.bind
                    font.pixelSize: 22
                    wrapMode: Text.Wrap
                }

                Text {
                    objectName: "canistersNutritionHelp"
                    width: parent.width
                    visible: !body.smallLayout && !body.hasIngredientsMenu
                    text: qsTr("Click on button right rectangle NI to change Nutritionals information") + tr.bind
                    font.pixelSize: 22
                    wrapMode: Text.Wrap
                }

                Flow {
                    objectName: "canisterGroups"
                    width: parent.width
                    spacing: 20

                    CanisterGroupDelegate {
                        objectName: "espressoGroup"
                        group: body.editor ? body.editor.espressoGroup : null
                        canisterWidth: body.canisterWidth
                        showBrand: true
                        showImage: true
                        onCanisterDataModified: body.canistersModified = true
                    }

                    CanisterGroupDelegate {
                        objectName: "teaBrewerGroup"
                        group: body.editor ? body.editor.teaBrewerGroup : null
                        canisterWidth: body.canisterWidth
                        onCanisterDataModified: body.canistersModified = true
                    }

                    CanisterGroupDelegate {
                        objectName: "powderGroup"
                        group: body.editor ? body.editor.powderGroup : null
                        canisterWidth: body.canisterWidth
                        showBrand: true
                        onCanisterDataModified: body.canistersModified = true
                    }

                    CanisterGroupDelegate {
                        objectName: "otherGroup"
                        group: body.editor ? body.editor.otherGroup : null
                        canisterWidth: body.canisterWidth
                        showBrand: true
                        onCanisterDataModified: body.canistersModified = true
                    }
                }

                CanisterGroupDelegate {
                    objectName: "syrupGroup"
                    visible: group !== null && body.runningMachine !== null && body.runningMachine.hasSyrup
                    group: body.editor ? body.editor.syrupGroup : null
                    canisterWidth: body.canisterWidth
                    showBrand: true
                    showImage: true
                    onCanisterDataModified: body.canistersModified = true
                }

                Text {
                    objectName: "brandImageSize"
                    text: qsTr("suggested brand image size") + (body.customerEdition ? " ( 115 x 63 )" : " ( 120 x 70 )")
                          + tr.bind
                    font.pixelSize: 20
                }

                TechnicalButton {
                    objectName: "editNutritionalInformation"
                    text: qsTr("Edit Nutritional Information ") + tr.bind
                    onClicked: body.openNutritionEdit()
                }

                Text {
                    visible: !body.customerEdition
                    text: qsTr("Global allergens info:") + tr.bind
                    font.pixelSize: 22
                    font.bold: true
                }

                ZTTextField {
                    id: allergensField

                    objectName: "globalAllergensInfo"
                    width: parent.width
                    visible: !body.customerEdition
                    maximumLength: 250
                    keyboardTitle: qsTr("Global allergens info:") + tr.bind
                    initialValue: body.storedAllergens
                }
            }

            NutritionalInformationEdit {
                id: nutritionEdit

                objectName: "canistersNutritionEdit"
                parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : body
                title: qsTr("Nutritional information's properties") + tr.bind
                onConfirmed: body.nutritionConfirmed()
                onRejected: {
                    if (canister && body.editor)
                        body.editor.loadNutritionalInformation(canister)
                }
            }
        }
    }
}
