import QtQuick 2.15
import com.zt 1.0
import Models 1.0
import com.zt.dialogs 1.0
import "../controls"
import "elements"

// A paged grid: the source's items split into pages of colCount x rowCount cells, one cell kind for all.
SelectionBaseView {
    id: view

    // A list, or a list model with length, size or count and get(index).
    property var sourceModel: null
    property int rowCount: 5
    property int colCount: 2
    property int secCount: rowCount * colCount
    readonly property int productCount: sourceCount
    readonly property bool multiplePages: productCount > secCount
    property bool useSectionModel: false
    property string delegate_type: ""
    property int pages: 0
    readonly property int pageCount: pageModel.count

    property real cellWidth: appLayout.standardCellWidth + 1
    property real cellHeight: appLayout.standardCellHeight + 1
    property real imageWidth: appLayout.imageWidth
    property real imageHeight: appLayout.imageHeight
    property real imageTopMargin: appLayout.imageDefaultTopMargin
    property real textItemHeight: appLayout.textItemHeight
    property real textTopMargin: appLayout.textTopMargin
    property real priceVolumeLogoMargins: appLayout.priceVolumeLogoMargins
    property real productNameFontSize: appStyle.title2FontPixelSize
    property string priceState: ""
    property int selectedGridIndex: -1
    // Whether several selection modes are offered (room for the mode banner under the grid).
    readonly property bool severalSelectionModes: guiManager.availableSelectionModes.length > 1
    // Taps are ignored while the credit prompt is up.
    readonly property bool creditPromptVisible: typeof dispatcher !== "undefined" && dispatcher
                                                && dispatcher.creditPromptVisible === true

    // Room above the grid for a page's own row (the sugar preselection).
    property real headerHeight: 0
    property int sourceCount: 0
    readonly property alias pageList: pageList
    property Item gridArea: gridArea

    signal tileClicked(int tileId)

    function setSelectedGridIndex(index) {
        selectedGridIndex = index
    }

    function isGridIndexSelected() {
        return selectedGridIndex !== -1
    }

    function resetSelectedGridIndex() {
        selectedGridIndex = -1
    }

    // The item count of a list or a list model: length, size, count, else the model's rows.
    function countOf(source) {
        if (!source)
            return 0
        if (typeof source.length === "number")
            return source.length
        if (typeof source.size === "number")
            return source.size
        if (typeof source.count === "number")
            return source.count
        if (typeof source.rowCount === "function")
            return source.rowCount()
        return 0
    }

    function updateCount() {
        sourceCount = countOf(sourceModel)
    }

    // The source's item of that row, null outside it.
    function itemAt(row) {
        if (!sourceModel || row < 0 || row >= productCount)
            return null
        if (typeof sourceModel.get === "function") {
            var item = sourceModel.get(row)
            return item === undefined ? null : item
        }
        var entry = sourceModel[row]
        return entry === undefined ? null : entry
    }

    // The item of a cell of the page shown.
    function itemAtTile(tileId) {
        return itemAt(tileId + secCount * pages)
    }

    // The nutritional values of a direct-selection cell's beverage; every cell ignores taps meanwhile.
    function openNutritionalInformation(cellIndex, beverage) {
        if (!beverage)
            return
        setSelectedGridIndex(cellIndex)
        nutritionalDialog.recipe = userSelectionManager.createCustomRecipe4Qml(beverage)
        nutritionalDialog.beverage = beverage
        // Set on opening: the modal item warns on every write of its mask opacity.
        nutritionalDialog.modalMaskOpacity = 0.4
        nutritionalDialog.show()
    }

    function goToPage(page) {
        if (page < 0 || page >= pageList.count)
            return
        pageList.currentIndex = page
    }

    function goToFirstPage() {
        goToPage(0)
    }

    onSourceModelChanged: updateCount()
    Component.onCompleted: {
        updateCount()
        if (multiplePages && secCount >= 10 && delegate_type !== "direct_selection")
            rowCount = 4
    }

    // Lists re-evaluate the count by their binding; models announce their row changes.
    Connections {
        target: view.sourceModel && typeof view.sourceModel.length !== "number" ? view.sourceModel : null
        ignoreUnknownSignals: true
        function onRowsInserted() { view.updateCount() }
        function onRowsRemoved() { view.updateCount() }
        function onModelReset() { view.updateCount() }
        function onLayoutChanged() { view.updateCount() }
        function onRowCountChanged() { view.updateCount() }
        function onCountChanged() { view.updateCount() }
        function onSizeChanged() { view.updateCount() }
        function onLengthChanged() { view.updateCount() }
    }

    state: {
        if (delegate_type === "direct_selection")
            return "gridDirectSelection"
        if (rowCount === 3 && !multiplePages && delegate_type !== "category")
            return "gridSix"
        if (rowCount === 3 && multiplePages)
            return "gridSixMultiplePages"
        if (rowCount === 4 && !multiplePages)
            return "gridEight"
        return "gridStandard"
    }

    states: [
        State {
            name: "gridDirectSelection"
            PropertyChanges {
                target: view
                cellWidth: 326
                cellHeight: {
                    if (!view.severalSelectionModes)
                        return view.rowCount >= 8 ? 165 : (view.rowCount === 7 ? 188 : 220)
                    return view.rowCount >= 6 ? 165 : (view.rowCount === 5 ? 188 : 220)
                }
            }
        },
        State {
            name: "gridSix"
            PropertyChanges {
                target: view
                cellHeight: appLayout.gridSixCellHeight
                productNameFontSize: appStyle.title2FontPixelSize * appLayout.nameFontFactorBig
                imageWidth: view.cellWidth - 20
                imageHeight: (view.cellWidth - 20) * appLayout.imageHeight / appLayout.imageWidth
            }
        },
        State {
            name: "gridSixMultiplePages"
            PropertyChanges {
                target: view
                cellHeight: appLayout.gridSixMultipleCellHeight
                productNameFontSize: appStyle.title2FontPixelSize * appLayout.nameFontFactorSmall
                imageWidth: view.cellWidth - 100
                imageHeight: (view.cellWidth - 100) * appLayout.imageHeight / appLayout.imageWidth
            }
        },
        State {
            name: "gridEight"
            PropertyChanges {
                target: view
                cellHeight: appLayout.gridEightCellHeight
                productNameFontSize: appStyle.title2FontPixelSize * appLayout.nameFontFactorSmall
            }
        },
        State {
            name: "gridStandard"
            PropertyChanges {
                target: view
                cellHeight: appLayout.standardCellHeight
                textTopMargin: view.delegate_type === "subcategory" ? appLayout.textSubCatTopMargin
                                                                   : appLayout.textTopMargin
            }
        },
        State {
            name: "rootGrid"
            PropertyChanges {
                target: view
                cellHeight: appLayout.rootCategoriesCellHeight * (view.rowCount === 3 ? 0.65 : 1)
                imageWidth: appLayout.imageCatWidth * (view.rowCount === 3 ? 0.77 : 1)
                imageHeight: appLayout.imageCatHeight * (view.rowCount === 3 ? 0.77 : 1)
                textTopMargin: appLayout.textCatTopMargin
            }
        }
    ]

    PageModel {
        id: pageModel

        sourceCount: view.productCount
        sectionCount: view.secCount
    }

    ListModel {
        id: emptyModel
    }

    // The arrows and the dots above the grid (a direct-selection view shows only the dots, under the grid).
    Item {
        id: navigationBar

        objectName: "pageNavigation"
        anchors.top: parent.top
        anchors.topMargin: view.headerHeight
        anchors.left: parent.left
        anchors.right: parent.right
        readonly property bool shown: view.multiplePages && view.delegate_type !== "direct_selection"

        height: shown ? view.cellHeight : 0
        visible: shown

        PageArrow {
            objectName: "previousPageArrow"
            anchors.left: parent.left
            anchors.leftMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            enabled: pageList.currentIndex > 0
            onClicked: view.goToPage(pageList.currentIndex - 1)
        }

        PageIndicator {
            anchors.centerIn: parent
            pageCount: pageList.count
            position: pageList.width > 0 ? pageList.contentX / pageList.width : 0
        }

        PageArrow {
            objectName: "nextPageArrow"
            anchors.right: parent.right
            anchors.rightMargin: 20
            anchors.verticalCenter: parent.verticalCenter
            mirrored: true
            enabled: pageList.currentIndex < pageList.count - 1
            onClicked: view.goToPage(pageList.currentIndex + 1)
        }
    }

    Item {
        id: gridArea

        anchors.top: navigationBar.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: view.colCount * view.cellWidth
        height: view.rowCount * view.cellHeight

        ListView {
            id: pageList

            objectName: "pageList"
            anchors.fill: parent
            clip: true
            orientation: ListView.Horizontal
            snapMode: ListView.SnapOneItem
            highlightRangeMode: ListView.StrictlyEnforceRange
            highlightMoveDuration: 200
            boundsBehavior: Flickable.StopAtBounds
            interactive: count > 1
            model: pageModel
            onCurrentIndexChanged: view.pages = currentIndex

            delegate: Item {
                id: page

                readonly property int pageIndex: index

                objectName: "gridPage"
                width: pageList.width
                height: pageList.height

                SectionModel {
                    id: sectionModel

                    index: page.pageIndex
                    sectionCount: view.secCount
                    sourceModel: view.useSectionModel && view.sourceModel ? view.sourceModel : emptyModel
                }

                GridView {
                    id: grid

                    objectName: "grid"
                    anchors.fill: parent
                    interactive: false
                    enabled: !view.creditPromptVisible
                    cellWidth: view.cellWidth
                    cellHeight: view.cellHeight
                    model: view.useSectionModel ? sectionModel : view.sourceModel

                    delegate: Loader {
                        id: cell

                        readonly property int cellIndex: index
                        readonly property int cellPage: page.pageIndex
                        // The cells' own property of that name would hide the id.
                        readonly property Item gridView: view
                        readonly property var cellItem: view.useSectionModel
                                                        ? view.itemAt(cellIndex + view.secCount * cellPage)
                                                        : (typeof modelData !== "undefined" ? modelData
                                                                                           : view.itemAt(cellIndex))
                        readonly property bool lastColumn: (cellIndex % view.colCount) === view.colCount - 1
                        readonly property bool lastRow: Math.floor(cellIndex / view.colCount)
                                                        === Math.ceil(grid.count / view.colCount) - 1

                        width: view.cellWidth
                        height: view.cellHeight
                        sourceComponent: {
                            switch (view.delegate_type) {
                            case "product":
                                return productCell
                            case "category":
                                return categoryCell
                            case "subcategory":
                                return subCategoryCell
                            case "filter":
                                return filterCell
                            case "direct_selection":
                                return directSelectionCell
                            }
                            return null
                        }
                    }
                }
            }
        }
    }

    PageIndicator {
        anchors.top: gridArea.bottom
        anchors.topMargin: 50
        anchors.horizontalCenter: parent.horizontalCenter
        visible: view.multiplePages && view.delegate_type === "direct_selection"
        pageCount: pageList.count
        position: pageList.width > 0 ? pageList.contentX / pageList.width : 0
    }

    Component {
        id: productCell

        ProductDelegate {
            view: parent ? parent.gridView : null
            item: parent ? parent.cellItem : null
            cellIndex: parent ? parent.cellIndex : -1
            showRightLine: parent ? !parent.lastColumn : false
            showBottomLine: parent ? !parent.lastRow : false
        }
    }

    Component {
        id: categoryCell

        CategoryDelegate {
            view: parent ? parent.gridView : null
            item: parent ? parent.cellItem : null
            cellIndex: parent ? parent.cellIndex : -1
        }
    }

    Component {
        id: subCategoryCell

        SubCategoryDelegate {
            view: parent ? parent.gridView : null
            item: parent ? parent.cellItem : null
            cellIndex: parent ? parent.cellIndex : -1
        }
    }

    Component {
        id: filterCell

        FilterDelegate {
            view: parent ? parent.gridView : null
            item: parent ? parent.cellItem : null
            cellIndex: parent ? parent.cellIndex : -1
        }
    }

    Component {
        id: directSelectionCell

        DirectSelectionDelegate {
            view: parent ? parent.gridView : null
            item: parent ? parent.cellItem : null
            cellIndex: parent ? parent.cellIndex : -1
        }
    }

    ZTDialogBase {
        id: nutritionalDialog

        property var recipe: null
        property var beverage: null

        objectName: "nutritionalInformationDialog"
        width: mainWindow.width * 0.8
        height: mainWindow.height * 0.4
        showTitleBar: false
        canBeClosed: true
        backgroundColor: "black"
        borderColor: "#4d9ca9cf"
        onClosed: {
            closeTimer.stop()
            view.resetSelectedGridIndex()
        }
        onOpened: closeTimer.restart()

        Timer {
            id: closeTimer

            objectName: "nutritionalInformationTimer"
            interval: 10000
            onTriggered: nutritionalDialog.close()
        }

        Column {
            anchors.fill: parent
            spacing: 10

            Text {
                objectName: "nutritionalRecipeName"
                width: parent.width
                wrapMode: Text.WordWrap
                font.family: "Open Sans"
                font.bold: true
                font.pixelSize: appStyle.title4FontPixelSize
                color: "white"
                text: nutritionalDialog.recipe ? nutritionalDialog.recipe.translatedName + tr.bind : ""
            }

            Repeater {
                model: nutritionalDialog.recipe ? nutritionalDialog.recipe.nutritionalInformation : []

                Item {
                    objectName: "nutritionalRow"
                    width: parent.width
                    height: modelData && modelData.value !== 0 ? 50 : 0
                    visible: modelData && modelData.value !== 0

                    Text {
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        font.family: "Open Sans"
                        font.pixelSize: appStyle.body1FontPixelSize
                        color: "white"
                        text: modelData ? modelData.translatedName + tr.bind : ""
                    }

                    Text {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        font.family: "Open Sans"
                        font.pixelSize: appStyle.body1FontPixelSize
                        color: "white"
                        text: modelData ? "%1 %2".arg(Number(modelData.value).toFixed(2)).arg(qsTr(modelData.unit)) : ""
                    }

                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: "#808080"
                    }
                }
            }
        }
    }
}
