import QtQuick 2.15
import com.zt 1.0
import "../controls"
import "elements"

// The product filters: ticking filters narrows the products to those with every ticked attribute; the button
// shows the results in a product grid.
Item {
    id: browseByNeeds

    // The bits of the ticked filters.
    property int attributeMask: 0
    readonly property int resultCount: resultsCount
    property int resultsCount: 0
    readonly property alias results: results
    readonly property alias filters: filters

    function updateResultsCount() {
        resultsCount = results.rowCount()
    }

    function toggle(filter) {
        if (!filter)
            return
        if (!filter.isAvailable) {
            guiManager.displayToast(qsTr("Filter not available") + tr.bind)
            return
        }
        filter.checked = !filter.checked
        var bit = 1 << filter.property()
        attributeMask = filter.checked ? (attributeMask | bit) : (attributeMask & ~bit)
    }

    // Unticks every filter of the configuration.
    function resetFilters() {
        var all = currentConfig ? currentConfig.productFilters : null
        if (!all)
            return
        for (var i = 0; i < all.size; ++i) {
            var filter = all.get(i)
            if (filter)
                filter.checked = false
        }
        attributeMask = 0
    }

    function showResults() {
        if (stack.busy || resultsCount === 0)
            return
        stack.pushSafe(productsListComponent, { "sourceModel": results, "useProductsModel": true })
    }

    onVisibleChanged: {
        if (!visible && stack.currentItem === browseByNeeds)
            resetFilters()
    }
    Component.onDestruction: resetFilters()

    MaskSortFilterProxyModel {
        id: results

        sourceModel: guiManager.userSelectionModule.noDirectSelectionProductsModel
        filterRole: Beverage.ProductAttributeRole
        filterFixedMask: browseByNeeds.attributeMask
        dynamicSortFilter: true
        onRowsInserted: browseByNeeds.updateResultsCount()
        onRowsRemoved: browseByNeeds.updateResultsCount()
        onModelReset: browseByNeeds.updateResultsCount()
        onLayoutChanged: browseByNeeds.updateResultsCount()
        Component.onCompleted: browseByNeeds.updateResultsCount()
    }

    ZTSortFilterProxyModel {
        id: filters

        sourceModel: currentConfig ? currentConfig.productFilters : null
        filterRole: ProductFilter.DisplayedRole
        filterFixedString: "true"
        sortRole: ProductFilter.PositionRole
        dynamicSortFilter: true
        Component.onCompleted: filters.sort(0)
    }

    Rectangle {
        id: filterButton

        objectName: "filterResultsButton"
        anchors.top: parent.top
        anchors.topMargin: 40
        anchors.horizontalCenter: parent.horizontalCenter
        width: 483
        height: 154
        radius: 20
        color: buttonMouse.pressed ? "#4c9a26" : "#5fb336"
        enabled: browseByNeeds.resultsCount > 0
        opacity: enabled ? 1 : 0.3

        Column {
            anchors.centerIn: parent

            Text {
                objectName: "filterButtonTitle"
                anchors.horizontalCenter: parent.horizontalCenter
                font.family: "Open Sans"
                font.bold: true
                font.pixelSize: appStyle.title2FontPixelSize
                color: "white"
                text: qsTr("FILTER") + tr.bind
            }

            Text {
                objectName: "filterResultsText"
                anchors.horizontalCenter: parent.horizontalCenter
                font.family: "Open Sans"
                font.pixelSize: appStyle.title4FontPixelSize
                color: "white"
                text: qsTr("Results: ") + tr.bind + browseByNeeds.resultsCount
            }
        }

        MouseArea {
            id: buttonMouse

            anchors.fill: parent
            onClicked: browseByNeeds.showResults()
        }
    }

    CategoryView {
        id: filterGrid

        objectName: "filterGrid"
        anchors.top: filterButton.bottom
        anchors.topMargin: 40
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        sourceModel: filters
        useSectionModel: true
        delegate_type: "filter"
        rowCount: 4
        colCount: 2
        onTileClicked: browseByNeeds.toggle(itemAtTile(tileId))
    }
}
