import QtQuick 2.15
import com.zt 1.0
import "../Components"
import "EditorComponents"

// The product filters of the configuration: the grid of the eight positions, sliding to the form of one filter.
ConfigurationView {
    id: page

    readonly property string listState: "list_state"
    readonly property string editionState: "edition_state"
    property string currentState: listState
    property QtObject filter: null
    readonly property Item body: contentItem
    readonly property Item listItem: body ? body.listItem : null
    readonly property Item formItem: body ? body.formItem : null
    // DatabaseObject's NotModified.
    readonly property bool filterModified: filter !== null && filter.status !== ProductFilter.NotModified
    readonly property string statusSuffix: filterModified ? " <i>(" + filter.readableStatus + ")</i>" : ""

    function init() {
        currentState = listState
        filter = null
        if (listItem)
            listItem.rebuild()
    }

    function openEdition(chosen) {
        filter = chosen
        currentState = editionState
    }

    objectName: "filtersAvailableView"
    action: MenuItem.ActionSettingsProductFilterItem
    //: title for menu
    title: qsTr("Available filters") + tr.bind
    //: subtitle for menu: Available filters
    subtitle: qsTr("Valid filter in use with or usable by available beverages with current configuration and recipes settings")
              + tr.bind
    //: description for menu: Available filters
    description: qsTr("Filters in use on the machine") + tr.bind
    saveDiscardVisible: currentState === editionState
    isGoBackVisible: currentState === editionState
    contextTitle: currentState === editionState && formItem ? formItem.filterNameString + statusSuffix : ""
    pageHeight: currentState === editionState && formItem ? formItem.height : 0

    onVisibleChanged: {
        if (visible)
            init()
    }

    content: Component {
        TechnicalPageContent {
            id: body

            readonly property alias listItem: list
            readonly property alias formItem: form

            objectName: "filtersBody"
            modified: page.currentState === page.editionState && page.filterModified

            onSave: {
                // A refused store keeps the form open on the modified filter.
                if (page.currentState !== page.editionState || form.saveFilter())
                    page.init()
            }
            onDiscard: {
                if (page.currentState === page.editionState)
                    form.discardFilter()
                page.init()
            }
            onGoBack: {
                if (page.currentState === page.editionState)
                    form.discardFilter()
                page.init()
            }

            ListAndEditionComponent {
                id: slider

                objectName: "listAndEdition"
                width: body.width
                state: page.currentState

                FiltersList {
                    id: list

                    objectName: "filtersList"
                    width: slider.width
                    onEditFilter: page.openEdition(filter)
                }
                FilterEdition {
                    id: form

                    objectName: "filterEdition"
                    width: slider.width
                    visible: page.currentState === page.editionState
                    filter: page.filter
                }
            }
        }
    }
}
