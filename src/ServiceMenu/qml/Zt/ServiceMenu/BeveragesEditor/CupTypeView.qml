import QtQuick 2.15
import com.zt 1.0
import "../Components"
import "EditorComponents"

// The cup types with the display settings of the cup-size choice (the turrets' cup types on Tamber), their list
// sliding to the form of the selected one. Save, Discard and Save As go to the form while it shows, to the list's
// settings otherwise.
ConfigurationView {
    id: page

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property bool tamber: typeof isModelTamber !== "undefined" && isModelTamber === true
    readonly property QtObject physicalMachine: currentConfig ? currentConfig.physicalMachine : null
    readonly property string listState: "list_state"
    readonly property string editionState: "edition_state"
    property string currentState: listState
    readonly property QtObject cupType: editor ? editor.selectedCupType : null
    readonly property Item body: contentItem
    readonly property Item listItem: body ? body.listItem : null
    readonly property Item formItem: body ? body.formItem : null
    // DatabaseObject's NotModified.
    readonly property bool cupTypeModified: cupType !== null && cupType.status !== CupType.NotModified
    readonly property string statusSuffix: cupTypeModified ? " <i>(" + cupType.readableStatus + ")</i>" : ""

    function init() {
        currentState = listState
        if (editor)
            editor.selectCupType(null)
    }

    function openEdition() {
        currentState = editionState
    }

    objectName: "cupTypeView"
    action: MenuItem.ActionDrinkSettingsCupTypeItem
    //: title for menu
    title: qsTr("Cup Types") + tr.bind
    //: subtitle for menu: Cup Types
    subtitle: qsTr("Cup sizes management") + tr.bind
    iconSource: "qrc:/com/zt/beverageseditor/gfx/cupTypeIcon.png"
    availabilityCondition: hasConfiguration && (!tamber || (physicalMachine !== null && physicalMachine.hasDualCup))
    saveDiscardVisible: true
    isSaveAsVisible: currentState === editionState
    isGoBackVisible: currentState === editionState
    contextTitle: currentState === editionState && formItem ? formItem.cupNameString + statusSuffix : ""
    pageHeight: currentState === editionState && formItem ? formItem.height : 0

    onVisibleChanged: init()

    content: Component {
        TechnicalPageContent {
            id: body

            readonly property alias listItem: list
            readonly property alias formItem: form
            readonly property alias slider: slider

            objectName: "cupTypeBody"
            modified: page.currentState === page.editionState || !list.initialState

            onSave: {
                if (page.currentState === page.editionState)
                    form.saveCupType()
                else
                    list.saveSettings()
            }
            onDiscard: {
                if (page.currentState === page.editionState)
                    form.discardCupType()
                else
                    list.discardSettings()
            }
            onSaveAs: {
                if (page.currentState === page.editionState)
                    form.saveAsCupType()
            }
            onGoBack: page.init()

            ListAndEditionComponent {
                id: slider

                objectName: "listAndEdition"
                width: body.width
                state: page.currentState

                CupTypeList {
                    id: list

                    objectName: "cupTypeList"
                    width: slider.width
                    listHeight: page.height
                    onEdit: page.openEdition()
                }
                CupTypeEdition {
                    id: form

                    objectName: "cupTypeEdition"
                    width: slider.width
                    visible: page.currentState === page.editionState
                    cupType: page.cupType
                    onGoBack: page.init()
                }
            }
        }
    }
}
