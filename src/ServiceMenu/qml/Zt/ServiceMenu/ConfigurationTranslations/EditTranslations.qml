import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../Components"

// Edits the translations of the configuration group's texts side by side in two languages, one expandable section
// per kind of text; a search lists only the matching texts. Save writes them into the group.
ConfigurationView {
    id: root

    // A model answer of the GUI settings, a property or a call; false where the model gives none.
    function modelAnswer(name) {
        if (typeof guiSettings === "undefined" || !guiSettings)
            return false
        var answer = guiSettings[name]
        return typeof answer === "function" ? answer.call(guiSettings) === true : answer === true
    }

    action: MenuItem.ActionEditTranslations
    title: qsTr("Edit Translations") + tr.bind
    subtitle: qsTr("Edit translations for Beverages, Recipes ...") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    pageHeight: contentItem ? contentItem.implicitHeight : 0

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var manager: configurationManager.hasConfigurationGroup
                                           ? configurationManager.configurationGroup.translationsManager : null
            property int firstLanguage: -1
            property int secondLanguage: -1
            readonly property bool customerEdition: typeof machine !== "undefined" && machine !== null
                                                    && machine.isTossani === true
            readonly property bool customerPackage: typeof guiPackageManager !== "undefined"
                                                    && guiPackageManager !== null
                                                    && guiPackageManager.specificCustomer1GuiPackage === true
            readonly property bool snackMachine: root.modelAnswer("isSnackAndFoodMachineSupported")
            readonly property bool coffeeToGoMachine: root.modelAnswer("isCoffeeToGoMachineSupported")
            readonly property bool ingredientsAsProducts: root.modelAnswer("hasIngredientsMenu")
            // The sections in display order: title, the manager's list, the kind of its texts, shown.
            readonly property var sections: [
                { "name": "categories", "title": root.modelAnswer("categoriesHaveType")
                                                  ? qsTr("Categories and Subcategories") + tr.bind
                                                  : qsTr("Beverages Categories") + tr.bind,
                  "list": "categoryTypedStrings", "type": TypedString.CategoryTitle,
                  "shown": !customerPackage || isDebugMode },
                { "name": "categoryDescriptions", "title": qsTr("Category Descriptions") + tr.bind,
                  "list": "categoryDescriptionTypedStrings", "type": TypedString.CategoryDescription,
                  "shown": !customerPackage || isDebugMode },
                { "name": "beverages", "title": qsTr("Beverages") + tr.bind, "list": "beveragesTypedStrings",
                  "type": TypedString.BeveragesNames, "shown": true },
                { "name": "snacks", "title": qsTr("Snacks and food") + tr.bind, "list": "snacksTypedStrings",
                  "type": TypedString.SnacksNames, "shown": snackMachine },
                { "name": "coffeeToGo", "title": qsTr("CoffeeToGo") + tr.bind,
                  "list": "coffeeToGoProductsTypedStrings", "type": TypedString.CoffeeToGoNames,
                  "shown": coffeeToGoMachine },
                { "name": "promotions", "title": qsTr("Promotions") + tr.bind, "list": "promotionsTypedStrings",
                  "type": TypedString.PromotionsNames, "shown": snackMachine || coffeeToGoMachine },
                { "name": "ingredients", "title": qsTr("Ingredients") + tr.bind,
                  "list": ingredientsAsProducts ? "canisterProductsTypedStrings" : "canisterIngredientsTypedStrings",
                  "type": ingredientsAsProducts ? TypedString.CanisterProductsNames : TypedString.CanisterIngredient,
                  "shown": true },
                { "name": "recipes", "title": qsTr("Recipes") + tr.bind, "list": "recipesTypedStrings",
                  "type": TypedString.RecipesNames, "shown": true },
                { "name": "customizations", "title": qsTr("Customizations") + tr.bind,
                  "list": "customizationsTypedStrings", "type": TypedString.CustomizationNames, "shown": true },
                { "name": "preparationSteps", "title": qsTr("Preparation Step") + tr.bind,
                  "list": "preparationStepsTypedStrings", "type": TypedString.PreparationStep, "shown": true },
                { "name": "canisters", "title": qsTr("Canisters") + tr.bind, "list": "canistersTypedStrings",
                  "type": TypedString.CanisterNames, "shown": true },
                { "name": "productFilters", "title": qsTr("Product suitable to you") + tr.bind,
                  "list": "productFiltersTypedStrings", "type": TypedString.ProductFilterTitle, "shown": true },
                { "name": "nutritionalInfos", "title": qsTr("Nutritional Informations") + tr.bind,
                  "list": "nutritionalInfosTypedStrings", "type": TypedString.NutritionalInfos, "shown": true },
                { "name": "allergenics", "title": qsTr("Allergenics") + tr.bind, "list": "allergenicsTypedStrings",
                  "type": TypedString.Allergenic, "shown": true },
                { "name": "globalAllergens", "title": qsTr("Global allergens") + tr.bind,
                  "list": "globalAllergensTypedStrings", "type": TypedString.GlobalAllergens,
                  "shown": !customerEdition },
                { "name": "users", "title": qsTr("Users") + tr.bind, "list": "usersTypedStrings",
                  "type": TypedString.Users, "shown": true },
                { "name": "cupTypes", "title": qsTr("Cup Type") + tr.bind, "list": "cupTypesTypedStrings",
                  "type": TypedString.CupTypeName, "shown": root.modelAnswer("hasCupTypeMenu") },
                { "name": "upselling", "title": qsTr("Upselling") + tr.bind, "list": "upsellingTypedStrings",
                  "type": TypedString.UpsellingNames, "shown": root.modelAnswer("isUpsellingSupported") },
                { "name": "questionnaire", "title": qsTr("Questionnaire") + tr.bind,
                  "list": "questionnaireTypedStrings", "type": TypedString.Questionnaire, "shown": !customerEdition },
                { "name": "webViews", "title": qsTr("Web Views") + tr.bind, "list": "webViewsTypedStrings",
                  "type": TypedString.WebViewsNames, "shown": root.modelAnswer("hasWebPagesSupport") },
                { "name": "payment", "title": qsTr("Payment") + tr.bind, "list": "paymentTypedStrings",
                  "type": TypedString.PaymentNames, "shown": !isModelTamber && !customerEdition },
                { "name": "capsulesBanner", "title": qsTr("Capsules Banner") + tr.bind,
                  "list": "bannerCapsulesTypedStrings", "type": TypedString.CapsulesBannerText, "shown": true },
                { "name": "grainsBanner", "title": qsTr("Grains Banner") + tr.bind,
                  "list": "bannerGrainsTypedStrings", "type": TypedString.GrainsBannerText, "shown": true },
                { "name": "bioBanner", "title": qsTr("Bio Banner") + tr.bind, "list": "bannerBioTypedStrings",
                  "type": TypedString.BioBannerText, "shown": true },
                { "name": "loyaltyValidity", "title": qsTr("Loyalty validity text") + tr.bind,
                  "list": "loyaltyValidityTextStrings", "type": TypedString.LoyaltyValidityText,
                  "shown": customerEdition },
                { "name": "loyaltyInfo", "title": qsTr("Loyalty info text") + tr.bind,
                  "list": "loyaltyInfoTextStrings", "type": TypedString.LoyaltyInfoText, "shown": customerEdition }
            ]

            signal collapseAll()

            // The texts a section lists: all of its kind, or while searching those of its kind that match.
            function entries(section) {
                if (!manager)
                    return []
                if (!manager.isSearching)
                    return manager[section.list]
                var found = manager.searchedTypedStrings
                var result = []
                for (var i = 0; i < found.length; ++i) {
                    if (found[i].stringType === section.type)
                        result.push(found[i])
                }
                return result
            }

            function languageIndex(language) {
                var languages = guiManager.languages
                for (var i = 0; i < languages.length; ++i) {
                    if (languages[i].language === language)
                        return i
                }
                return -1
            }

            function setFirstLanguage(language) {
                firstLanguage = language
                firstLanguageRow.currentIndex = languageIndex(language)
                if (manager)
                    manager.setFirstSearchLanguage(language)
            }

            function setSecondLanguage(language) {
                secondLanguage = language
                secondLanguageRow.currentIndex = languageIndex(language)
                if (manager)
                    manager.setSecondSearchLanguage(language)
            }

            function init() {
                if (!manager)
                    return
                manager.addMissingStringFromConfiguration()
                var first = guiManager.firstNotDefaultlanguage()
                var current = guiManager.currentLanguage
                setFirstLanguage(first ? first.language : -1)
                setSecondLanguage(current ? current.language : -1)
            }

            function translate(typed, language, text) {
                typed.addTranslation(language, text)
                modified = true
            }

            function removeTranslations(typed) {
                manager.removeTranslations(typed.originalString, typed.stringType, true)
                modified = true
            }

            onPageShown: init()
            onPageHidden: collapseAll()
            onSave: {
                var saved = manager !== null && manager.save()
                if (saved)
                    modified = false
                guiManager.displayToast(saved ? qsTr("Saved") + tr.bind : qsTr("Failed to Save translations") + tr.bind)
            }
            onDiscard: {
                if (manager)
                    manager.discard()
                modified = false
                init()
            }

            Column {
                id: column

                width: parent.width - 40
                x: 20
                spacing: 10
                topPadding: 20
                bottomPadding: 20

                Row {
                    width: parent.width
                    spacing: 20

                    Text {
                        width: 200
                        height: 60
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: 24
                        text: qsTr("Search") + tr.bind
                    }
                    TechnicalTextField {
                        id: search

                        objectName: "searchField"
                        width: parent.width - 220
                        height: 60
                        keyboardTitle: qsTr("Search") + tr.bind
                        initialValue: page.manager ? page.manager.searchString : ""
                        onTextChangedByUser: {
                            if (page.manager)
                                page.manager.searchString = text
                        }
                    }
                }
                TechnicalLabelTextRow {
                    objectName: "groupRow"
                    width: parent.width
                    label: qsTr("Configuration Group") + tr.bind
                    text: configurationManager.hasConfigurationGroup ? configurationManager.configurationGroup.label
                                                                     : ""
                }
                TechnicalComboBoxWithDialogRow {
                    id: firstLanguageRow

                    objectName: "firstLanguageRow"
                    width: parent.width
                    label: qsTr("Language") + tr.bind
                    dialogTitle: qsTr("Language") + tr.bind
                    model: guiManager.languages
                    labelPropertyName: "name"
                    onSelectionChangedByUser: page.setFirstLanguage(guiManager.languages[index].language)
                    Component.onCompleted: dialog = globalStringListDialog
                }
                TechnicalComboBoxWithDialogRow {
                    id: secondLanguageRow

                    objectName: "secondLanguageRow"
                    width: parent.width
                    label: qsTr("Language") + tr.bind
                    dialogTitle: qsTr("Language") + tr.bind
                    model: guiManager.languages
                    labelPropertyName: "name"
                    onSelectionChangedByUser: page.setSecondLanguage(guiManager.languages[index].language)
                    Component.onCompleted: dialog = globalStringListDialog
                }

                Repeater {
                    model: page.sections

                    Column {
                        id: section

                        readonly property var texts: extend.expanded ? page.entries(modelData) : []
                        // The rows shown now, the first ones of the rows made.
                        property int shownRows: 0

                        objectName: "section_" + modelData.name
                        visible: modelData.shown
                        width: column.width
                        spacing: 4

                        // Row i shows text i. A shorter list hides the rows it leaves over instead of destroying
                        // them, so that a search only re-fills rows; collapsing drops them.
                        onTextsChanged: {
                            if (!extend.expanded) {
                                rows.clear()
                                shownRows = 0
                                return
                            }
                            // The rows made here take their texts themselves.
                            var made = rows.count
                            var missing = []
                            for (var i = made; i < texts.length; ++i)
                                missing.push({ "slot": i })
                            if (missing.length > 0)
                                rows.append(missing)
                            var end = Math.min(made, Math.max(shownRows, texts.length))
                            for (var j = 0; j < end; ++j) {
                                var row = entries.itemAt(j)
                                if (row)
                                    row.show(j < texts.length ? texts[j] : null)
                            }
                            shownRows = texts.length
                        }

                        ListModel {
                            id: rows
                        }
                        LabelExtend {
                            id: extend

                            objectName: "extend_" + modelData.name
                            width: parent.width
                            label: modelData.title
                        }
                        Connections {
                            target: page

                            function onCollapseAll() {
                                extend.expanded = false
                            }
                        }
                        Repeater {
                            id: entries

                            model: rows

                            Row {
                                id: entry

                                // The text of the row; a hidden row keeps its last one until shown again.
                                property var typed: null
                                property bool shown: false
                                // Re-read when the texts change.
                                property int revision: 0

                                // Shows the text, or hides the row without one.
                                function show(text) {
                                    if (text && typed !== text)
                                        typed = text
                                    shown = !!text
                                }

                                objectName: shown && typed ? "translation_" + typed.originalString : ""
                                visible: shown && !!typed
                                width: section.width
                                height: 64
                                spacing: 10

                                // A row made after the list changed takes its text itself.
                                Component.onCompleted: show(index < section.texts.length ? section.texts[index] : null)

                                Connections {
                                    target: entry.typed

                                    function onTranslationsChanged() {
                                        ++entry.revision
                                    }
                                }
                                Image {
                                    objectName: "deleteTranslation"
                                    width: 50
                                    height: 50
                                    anchors.verticalCenter: parent.verticalCenter
                                    fillMode: Image.PreserveAspectFit
                                    source: "qrc:/Zt/ServiceMenu/images/delete.png"
                                    enabled: !!entry.typed && !entry.typed.isUsed
                                    opacity: enabled ? 1 : 0.3

                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: page.removeTranslations(entry.typed)
                                    }
                                }
                                Text {
                                    objectName: "originalText"
                                    width: (entry.width - 80) / 3
                                    anchors.verticalCenter: parent.verticalCenter
                                    elide: Text.ElideRight
                                    font.pixelSize: 22
                                    text: entry.typed ? entry.typed.originalString : ""
                                }
                                TechnicalTextField {
                                    objectName: "firstTranslation"
                                    width: (entry.width - 80) / 3
                                    height: 56
                                    anchors.verticalCenter: parent.verticalCenter
                                    keyboardTitle: entry.typed ? entry.typed.originalString : ""
                                    initialValue: entry.revision, page.firstLanguage,
                                                  entry.typed ? entry.typed.getTranslation(page.firstLanguage) : ""
                                    onTextChangedByUser: page.translate(entry.typed, page.firstLanguage, text)
                                    onInitialValueChanged: reset()
                                }
                                TechnicalTextField {
                                    objectName: "secondTranslation"
                                    width: (entry.width - 80) / 3
                                    height: 56
                                    anchors.verticalCenter: parent.verticalCenter
                                    keyboardTitle: entry.typed ? entry.typed.originalString : ""
                                    initialValue: entry.revision, page.secondLanguage,
                                                  entry.typed ? entry.typed.getTranslation(page.secondLanguage) : ""
                                    onTextChangedByUser: page.translate(entry.typed, page.secondLanguage, text)
                                    onInitialValueChanged: reset()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
