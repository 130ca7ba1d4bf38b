import QtQuick 2.15
import com.zt 1.0
import "../Components"
import "EditorComponents"

// The display categories: their list, sliding to the form of the selected one. Save and Discard go to the form
// while it shows, to the list's display otherwise.
BaseView {
    id: page

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined"
                                             && configurationManager !== null && configurationManager.hasConfiguration
    readonly property QtObject configuration: hasConfiguration ? configurationManager.configuration : null
    readonly property bool customerEdition: (typeof machine !== "undefined" && machine !== null
                                             && machine.isTossani === true)
                                            || (typeof gGuiEnv !== "undefined" && gGuiEnv !== null
                                                && (gGuiEnv.isVeltaMiravelTossani() || gGuiEnv.isNewFenzoTossani()))
    readonly property bool debugMode: typeof isDebugMode !== "undefined" && isDebugMode === true
    readonly property bool specificCustomerPackage: typeof guiPackageManager !== "undefined" && guiPackageManager !== null
                                                    && guiPackageManager.specificCustomer1GuiPackage === true
    readonly property int selectionMode: configuration && configuration.generalSettings
                                         && configuration.generalSettings.directSelectionSettings
                                         ? configuration.generalSettings.directSelectionSettings.selectionModeSetup : 0
    // DirectSelectionSettings' DirectOnly.
    readonly property int directOnly: 1
    readonly property bool categoriesEnabled: editor && editor.visible ? editor.categoriesEnabled
                                                                       : configuration !== null
                                                                         && configuration.categoriesEnabled === true
    readonly property string listState: "list_state"
    readonly property string editionState: "edition_state"
    property string currentState: listState
    readonly property QtObject category: editor ? editor.selectedCategory : null
    readonly property Item body: contentItem
    readonly property Item listItem: body ? body.listItem : null
    readonly property Item formItem: body ? body.formItem : null
    readonly property bool categoryModified: category !== null && category.status !== Category.NotModified
    readonly property string statusSuffix: categoryModified ? " <i>(" + category.readableStatus + ")</i>" : ""

    function init() {
        currentState = listState
        if (editor)
            editor.selectBeverageCategory(null)
    }

    function openEdition() {
        currentState = editionState
    }

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager && text !== "")
            guiManager.displayToast(text)
    }

    // The frame's configuration choice, a toast without the frame; with a configuration, the categories are off.
    function availabilityError() {
        if (hasConfiguration) {
            toast(qsTr("Please enable categories management in menu <b>2.1 'Display'</b>") + tr.bind)
            return
        }
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function") {
            serviceMenuBase.askForConfigurationSelection()
            return
        }
        var hasGroup = typeof configurationManager !== "undefined" && configurationManager !== null
                && configurationManager.hasConfigurationGroup
        toast(hasGroup ? qsTr("Please select a configuration") + tr.bind
                       : qsTr("Please select a configuration group and a configuration") + tr.bind)
    }

    objectName: "beverageCategoryView"
    action: MenuItem.ActionDrinkSettingsCategoryItem
    //: title for menu
    title: qsTr("Display Categories") + tr.bind
    //: subtitle for menu: Display Categories
    subtitle: qsTr("Display categories management") + tr.bind
    availabilityCondition: hasConfiguration && categoriesEnabled
    saveDiscardVisible: true
    isGoBackVisible: false
    isSaveAsVisible: currentState === editionState && (!specificCustomerPackage || debugMode)
    contextTitle: currentState === editionState
                  ? (category && category.title !== "" ? category.title : qsTr("Beverage Category") + tr.bind)
                    + statusSuffix
                  : ""
    pageHeight: currentState === editionState && formItem ? formItem.height : 0

    onAvailabilityErrorTriggered: availabilityError()
    onVisibleChanged: {
        if (visible)
            init()
    }

    content: Component {
        TechnicalPageContent {
            id: body

            readonly property alias listItem: list
            readonly property alias formItem: form
            readonly property alias slider: slider

            objectName: "beverageCategoryBody"
            modified: page.currentState === page.editionState
                      ? page.categoryModified
                      : page.editor !== null && !page.editor.isDisplayNotEdited

            onSave: {
                if (page.currentState === page.editionState) {
                    form.saveCategory()
                } else if (page.editor && typeof serviceMenuModule !== "undefined" && serviceMenuModule) {
                    serviceMenuModule.displaySaveToast(page.editor.saveCategoriesDisplay())
                }
            }
            onDiscard: {
                if (page.currentState === page.editionState) {
                    if (page.category && page.category.status === Category.New) {
                        if (form.discardCategory())
                            page.init()
                    } else {
                        form.askDiscard()
                    }
                } else if (page.editor && typeof serviceMenuModule !== "undefined" && serviceMenuModule) {
                    serviceMenuModule.displayDiscardToast(page.editor.discardBeverageCategoriesDisplayed())
                }
            }
            onSaveAs: {
                if (page.currentState === page.editionState)
                    form.saveAsCategory()
            }
            onGoBack: {
                // A new category whose removal was refused keeps the form.
                if (page.currentState !== page.editionState || form.discardCategory())
                    page.init()
            }

            ListAndEditionComponent {
                id: slider

                objectName: "listAndEdition"
                width: body.width
                state: page.currentState

                BeverageCategoryList {
                    id: list

                    objectName: "beverageCategoryList"
                    width: slider.width
                    listHeight: page.height
                    categoriesListChangeable: (!page.customerEdition || page.debugMode)
                                              && page.selectionMode !== page.directOnly
                    onEdit: page.openEdition()
                }
                BeverageCategoryEdition {
                    id: form

                    objectName: "beverageCategoryEdition"
                    width: slider.width
                    visible: page.currentState === page.editionState
                    category: page.category
                    onSaved: page.init()
                }
            }
        }
    }
}
