import QtQuick 2.15
import com.zt 1.0
import "../Components"
import "EditorComponents"

// The products and categories layout of the customer screen: with categories, the displayed categories in their
// order and grid, each opening its product layout; without them, the product layout of the default category.
// Save and Discard go to the product layout while it shows, to the categories otherwise.
ConfigurationView {
    id: page

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property bool tamber: typeof isModelTamber !== "undefined" && isModelTamber === true
    readonly property bool customerEdition: (typeof machine !== "undefined" && machine !== null
                                             && machine.isTossani === true)
                                            || (typeof gGuiEnv !== "undefined" && gGuiEnv !== null
                                                && (gGuiEnv.isVeltaMiravelTossani() || gGuiEnv.isNewFenzoTossani()))
    readonly property int selectionMode: {
        var configuration = currentConfig
        var settings = configuration && configuration.generalSettings
                ? configuration.generalSettings.directSelectionSettings : null
        return settings ? settings.selectionModeSetup : DirectSelectionSettings.CategoryOnly
    }
    readonly property string categoriesState: "categories_state"
    readonly property string layoutState: "layout_state"
    property string currentState: categoriesState
    // The category whose product layout shows; null for the default category while categories are off.
    property var layoutCategory: null
    readonly property Item body: contentItem
    readonly property Item categoriesItem: body ? body.categoriesItem : null
    readonly property Item layoutItem: body ? body.layoutItem : null
    readonly property bool categoriesExist: editor !== null && editor.beverageCategories.length > 0
    readonly property bool layoutGoBackAllowed: currentState === layoutState && editor !== null
                                                && editor.categoriesEnabled && categoriesExist

    function init() {
        if (!body)
            return
        body.init()
    }

    objectName: "beveragesDisplaySettingsView"
    action: MenuItem.ActionDrinkSettingsDisplayItem
    //: title for menu
    title: qsTr("Display") + tr.bind
    //: subtitle for menu: Display
    subtitle: qsTr("Products display setup") + tr.bind
    //: description for menu: Display
    description: qsTr("Products and categories layout on screen") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_gui.png"
    waitMessageEnabled: true
    saveDiscardVisible: true
    isGoBackVisible: layoutGoBackAllowed
    contextTitle: currentState === layoutState && layoutCategory ? layoutCategory.translatedName : ""
    pageHeight: body ? body.implicitHeight : 0

    onShowPageContent: init()

    content: Component {
        TechnicalPageContent {
            id: body

            readonly property alias categoriesItem: categories
            readonly property alias layoutItem: layout
            readonly property alias enableRow: enableRow

            function init() {
                var editor = page.editor
                layout.discardChanges()
                enableRow.initialValue = editor !== null && editor.categoriesEnabled
                enableRow.reset()
                if (enableRow.initialValue) {
                    page.layoutCategory = null
                    page.currentState = page.categoriesState
                } else {
                    page.layoutCategory = editor ? editor.defaultBeverageCategory() : null
                    page.currentState = page.layoutState
                }
            }

            function openLayout(category) {
                page.layoutCategory = category
                page.currentState = page.layoutState
            }

            function backToCategories() {
                if (!page.layoutGoBackAllowed)
                    return
                page.currentState = page.categoriesState
                page.layoutCategory = null
            }

            // A switch of the row not saved goes back with the discard.
            function restoreSwitch() {
                if (enableRow.modified && page.editor)
                    page.editor.setCategoriesEnabled(enableRow.initialValue)
            }

            objectName: "beveragesDisplaySettingsBody"
            implicitHeight: column.implicitHeight
            modified: enableRow.modified || (page.currentState === page.layoutState ? layout.pageModified
                                                                                     : page.editor !== null
                                                                                       && !page.editor.isDisplayNotEdited)

            onSave: {
                // A refused store keeps the page as edited, for another try or a discard.
                if (page.currentState === page.layoutState) {
                    if (!layout.save())
                        return
                } else if (!categories.save()) {
                    return
                }
                init()
            }
            onDiscard: {
                restoreSwitch()
                if (page.currentState === page.layoutState)
                    layout.discard()
                else
                    categories.discard()
                init()
            }
            onGoBack: backToCategories()

            Column {
                id: column

                width: body.width
                spacing: 10

                TechnicalCheckBoxRow {
                    id: enableRow

                    objectName: "enableCategoriesRow"
                    width: column.width
                    visible: !page.customerEdition && !page.tamber
                             && page.selectionMode === DirectSelectionSettings.CategoryOnly
                    label: qsTr("Enable categories management") + tr.bind
                    onClicked: {
                        if (page.editor)
                            page.editor.setCategoriesEnabled(checked)
                    }
                }

                Item {
                    width: column.width
                    height: childrenRect.height
                    // The rest of the page waits for the switch to be saved or discarded.
                    enabled: !enableRow.modified
                    opacity: enabled ? 1 : 0.5

                    CategoriesDisplayedView {
                        id: categories

                        width: parent.width
                        visible: page.currentState === page.categoriesState
                        onSelect: body.openLayout(category)
                    }
                    BeveragesDisplayedInCategory {
                        id: layout

                        width: parent.width
                        visible: page.currentState === page.layoutState
                        category: page.layoutCategory
                        onGoBack: body.backToCategories()
                    }
                }
            }
        }
    }
}
