import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The product layout of one category: its grid of displayed products one page at a time, above the row of the
// products that may still be displayed. Products are placed by dragging them from the row or from another cell
// onto a cell or a paging arrow, and taken away by dragging them back onto the row. The layout buttons give the
// category's grid; the save stores the category display unless the product limit is exceeded.
Item {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    property var category: null
    // Without a category of its own (categories off), the editor's default category.
    readonly property var shownCategory: category ? category : (editor ? editor.defaultBeverageCategory() : null)
    readonly property int categoryType: shownCategory ? shownCategory.categoryType : Category.AnyType
    property bool pageModified: editor ? !editor.isDisplayNotEdited : false

    readonly property bool tamber: typeof isModelTamber !== "undefined" && isModelTamber === true
    readonly property bool customerEdition: (typeof machine !== "undefined" && machine !== null
                                             && machine.isTossani === true)
                                            || (typeof gGuiEnv !== "undefined" && gGuiEnv !== null
                                                && (gGuiEnv.isVeltaMiravelTossani() || gGuiEnv.isNewFenzoTossani()))
    readonly property bool familyModel: (typeof isModelNewFenzo !== "undefined" && isModelNewFenzo === true)
                                        || (typeof isModelVeltaMiravel !== "undefined" && isModelVeltaMiravel === true)
    readonly property int selectionMode: {
        var manager = typeof configurationManager !== "undefined" ? configurationManager : null
        var configuration = manager && manager.hasConfiguration ? manager.configuration : null
        var settings = configuration && configuration.generalSettings
                ? configuration.generalSettings.directSelectionSettings : null
        return settings ? settings.selectionModeSetup : DirectSelectionSettings.CategoryOnly
    }
    readonly property bool isDirectSelection: categoryType === Category.DirectSelection
    readonly property bool layoutButtonsVisible: !customerEdition
                                                 && !(familyModel && isDirectSelection
                                                      && selectionMode === DirectSelectionSettings.Mixed)

    // The displayed products of the category and their paging.
    readonly property var displayedModel: editor ? editor.productsForCategory : null
    readonly property int total: displayedModel ? displayedModel.size : 0
    readonly property int columns: shownCategory && shownCategory.columns > 0 ? shownCategory.columns : 1
    readonly property int rows: shownCategory && shownCategory.rows > 0 ? shownCategory.rows : 1
    readonly property int itemsPerPage: rows * columns
    // Bumped on every change of the displayed model, so that the cells read their product again.
    property int revision: 0
    // Above ten products the first layout is not offered.
    property bool firstLayoutDisabled: false

    // The offered products: "Empty Space" first, then each product of the type's list that is not fake, valid
    // and not displayed, with its row in that list.
    property var offeredItems: [{ "product": null, "row": -1 }]
    readonly property int offersPerPage: Math.max(1, Math.floor((offeredArea.width + spacing)
                                                                / (offerWidth + spacing)))
    readonly property int offerPages: Math.max(1, Math.ceil(offeredItems.length / offersPerPage))
    property int offerPage: 0

    readonly property int spacing: 16
    readonly property int arrowWidth: 80
    readonly property real cellWidth: Math.max(60, Math.min(200, (width - 40 - 2 * (arrowWidth + spacing)
                                                                  - (columns - 1) * spacing) / columns))
    readonly property real cellHeight: Math.round(cellWidth * 0.8)
    readonly property int offerWidth: 160
    readonly property int offerHeight: 90

    // The drag under way: from a displayed cell (its index in the whole list) or from the offered row (its
    // entry), the press point until the finger has moved far enough, and the cell under the finger.
    readonly property int dragThreshold: 25
    property bool pressed: false
    property bool dragging: false
    property int pickedIndex: -1
    property int pickedOffer: -1
    property point pressPosition: Qt.point(0, 0)
    property point dragPosition: Qt.point(0, 0)
    property int targetCell: -1
    readonly property bool fromOffer: pickedOffer >= 0
    readonly property bool nextReachable: dragging && (fromOffer ? total >= pagedModel.page * itemsPerPage
                                                                 : pagedModel.page < pagedModel.pagesCount)
    readonly property bool previousReachable: dragging && pagedModel.page > 1

    signal goBack()

    function displayToast(text) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(text)
    }

    function saveToast(success) {
        var module = typeof serviceMenuModule !== "undefined" && serviceMenuModule ? serviceMenuModule
                : (typeof guiManager !== "undefined" && guiManager ? guiManager.serviceMenuModule : null)
        if (module)
            module.displaySaveToast(success)
    }

    function categoriesEnabled() {
        return editor !== null && editor.categoriesEnabled
    }

    function sourceModel() {
        if (!editor)
            return null
        switch (categoryType) {
        case Category.ColdProductType:
            return editor.snackAndPromotions
        case Category.CoffeeToGoType:
            return editor.coffeeToGoProductAndPromotions
        case Category.PromotionType:
            return editor.promotions
        default:
            return editor.availableForDisplay
        }
    }

    function refreshOffered() {
        var items = [{ "product": null, "row": -1 }]
        var model = sourceModel()
        if (model) {
            for (var row = 0; row < model.size; ++row) {
                var product = model.get(row)
                if (product && !product.isFake && product.isValid && !product.isDisplayed)
                    items.push({ "product": product, "row": row })
            }
        }
        offeredItems = items
        offerPage = Math.min(offerPage, offerPages - 1)
    }

    function productAt(cell) {
        var row = pagedModel.offset + cell
        return displayedModel && row < total ? displayedModel.get(row) : null
    }

    // Selecting the category rebuilds the editor's displayed products.
    function show() {
        if (!editor || !shownCategory)
            return
        editor.selectBeverageCategory(shownCategory)
        pagedModel.page = 1
        offerPage = 0
        refreshOffered()
        applyProductCountRule()
    }

    function discardChanges() {
        if (editor && shownCategory)
            editor.discardBeveragesDisplay(shownCategory)
        refreshOffered()
    }

    function limitExceeded() {
        if (!editor)
            return false
        var summary = editor.selectedProductsSummary()
        if (!summary.limitExceeded)
            return false
        displayToast(qsTr("Products limit exceeded. You can display up to %1 products in current configuration.")
                     .arg(summary.limit) + tr.bind)
        return true
    }

    function applyProductCountRule() {
        if (!editor || !shownCategory || tamber || customerEdition || isDirectSelection) {
            firstLayoutDisabled = false
            return
        }
        if (total <= 10) {
            firstLayoutDisabled = false
            return
        }
        firstLayoutDisabled = true
        var layouts = editor.productsLayouts
        if (shownCategory.rows === 5 && layouts.length > 1)
            editor.setBeveragesLayout(layouts[1].rows, layouts[1].columns)
    }

    function chooseLayout(layout) {
        if (!editor)
            return
        editor.setBeveragesLayout(layout.rows, layout.columns)
        limitExceeded()
    }

    function save() {
        if (limitExceeded())
            return false
        var saved = editor !== null && shownCategory !== null && editor.saveBeveragesDisplay(shownCategory)
        saveToast(saved)
        // A refused store keeps the layout as edited, for another try or a discard.
        if (saved && categoriesEnabled())
            goBack()
        return saved
    }

    function discard() {
        if (categoriesEnabled())
            goBack()
        discardChanges()
    }

    function contains(item, position) {
        if (!item || !item.visible)
            return false
        var local = item.mapFromItem(root, position.x, position.y)
        return item.contains(local)
    }

    function cellAt(position) {
        for (var cell = 0; cell < cellRepeater.count; ++cell) {
            if (contains(cellRepeater.itemAt(cell), position))
                return cell
        }
        return -1
    }

    function pressDisplayed(cell, position) {
        var index = pagedModel.offset + cell
        if (index >= total)
            return
        pickedIndex = index
        pickedOffer = -1
        press(position)
    }

    function pressOffer(offer, position) {
        if (offer < 0 || offer >= offeredItems.length)
            return
        pickedIndex = -1
        pickedOffer = offer
        press(position)
    }

    function press(position) {
        pressed = true
        dragging = false
        pressPosition = position
        dragPosition = position
        targetCell = -1
    }

    function moveTo(position) {
        if (!pressed)
            return
        dragPosition = position
        if (!dragging) {
            var dx = position.x - pressPosition.x
            var dy = position.y - pressPosition.y
            if (Math.sqrt(dx * dx + dy * dy) < dragThreshold)
                return
            dragging = true
        }
        var cell = cellAt(position)
        targetCell = cell >= 0 && !(pickedIndex >= 0 && pagedModel.offset + cell === pickedIndex) ? cell : -1
    }

    function displayOffered(to) {
        var entry = offeredItems[pickedOffer]
        editor.displayBeverage(entry.product ? entry.row : -1, to, categoryType)
    }

    function releaseAt(position) {
        if (!pressed)
            return
        if (!dragging || !editor) {
            endDrag()
            return
        }
        var page = pagedModel.page
        var perPage = itemsPerPage
        var dropped = false
        var cell = cellAt(position)
        if (cell >= 0) {
            var to = pagedModel.offset + cell
            if (fromOffer) {
                displayOffered(to)
                dropped = true
            } else {
                editor.moveDisplayedBeverage(pickedIndex, Math.min(to, total - 1))
            }
        } else if (contains(nextArrow, position)) {
            if (nextReachable) {
                if (fromOffer)
                    displayOffered(page * perPage)
                else
                    editor.moveDisplayedBeverage(pickedIndex, page * perPage)
                dropped = fromOffer
                pagedModel.incrementPage()
            }
        } else if (contains(previousArrow, position)) {
            if (previousReachable) {
                pagedModel.decrementPage()
                if (fromOffer)
                    displayOffered((page - 1) * perPage - 1)
                else
                    editor.moveDisplayedBeverage(pickedIndex, (page - 1) * perPage - 1)
                dropped = fromOffer
            }
        } else if (!fromOffer && contains(offeredArea, position)) {
            editor.hideBeverage(pickedIndex)
        }
        endDrag()
        refreshOffered()
        if (dropped)
            limitExceeded()
    }

    function endDrag() {
        pressed = false
        dragging = false
        pickedIndex = -1
        pickedOffer = -1
        targetCell = -1
    }

    objectName: "beveragesDisplayedInCategory"
    width: parent ? parent.width : 0
    height: visible ? implicitHeight : 0
    implicitHeight: content.implicitHeight + 40

    onVisibleChanged: {
        if (visible) {
            show()
        } else {
            endDrag()
            discardChanges()
        }
    }
    onShownCategoryChanged: {
        if (visible)
            show()
    }
    onTotalChanged: applyProductCountRule()
    onOfferPagesChanged: offerPage = Math.min(offerPage, offerPages - 1)

    PagedProxyModel {
        id: pagedModel

        sourceModel: root.displayedModel
        itemsPerPage: root.itemsPerPage
        // A page beyond the count falls back to the last page.
        onPagesCountChanged: {
            if (page > pagesCount && pagesCount > 0)
                page = pagesCount
        }
        onPageChanged: root.revision++
        onOffsetChanged: root.revision++
        onRowsInserted: root.revision++
        onRowsRemoved: root.revision++
        onRowsMoved: root.revision++
        onModelReset: root.revision++
        onLayoutChanged: root.revision++
        onDataChanged: root.revision++
    }

    Column {
        id: content

        anchors.top: parent.top
        anchors.topMargin: 20
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 40
        spacing: 24

        Row {
            objectName: "productLayoutButtons"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 20
            visible: root.layoutButtonsVisible

            Repeater {
                model: root.editor && root.shownCategory ? root.editor.productsLayouts : []

                TechnicalButton {
                    objectName: "productLayoutButton" + index
                    width: 140
                    implicitWidth: 140
                    text: modelData.rows + "x" + modelData.columns
                    checked: root.shownCategory !== null && root.shownCategory.rows === modelData.rows
                             && root.shownCategory.columns === modelData.columns
                    enabled: index !== 0 || !root.firstLayoutDisabled
                    onClicked: root.chooseLayout(modelData)
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: root.spacing

            TechnicalButton {
                id: previousArrow

                objectName: "previousPage"
                anchors.verticalCenter: parent.verticalCenter
                width: root.arrowWidth
                implicitWidth: root.arrowWidth
                height: 120
                text: "<"
                enabled: pagedModel.page > 1
                onClicked: pagedModel.decrementPage()

                // Pulses while the drag can reach it, plain again as soon as it cannot.
                SequentialAnimation on opacity {
                    running: root.previousReachable
                    loops: Animation.Infinite
                    onStopped: previousArrow.opacity = 1
                    NumberAnimation { to: 0.4; duration: 400 }
                    NumberAnimation { to: 1; duration: 400 }
                }
            }
            Item {
                id: grid

                objectName: "displayedProducts"
                width: root.columns * root.cellWidth + (root.columns - 1) * root.spacing
                height: root.rows * root.cellHeight + (root.rows - 1) * root.spacing

                Repeater {
                    id: cellRepeater

                    model: root.itemsPerPage

                    BeveragesDisplayDelegate {
                        readonly property int listIndex: pagedModel.offset + index

                        objectName: "displayedCell" + index
                        x: (index % root.columns) * (root.cellWidth + root.spacing)
                        y: Math.floor(index / root.columns) * (root.cellHeight + root.spacing)
                        width: root.cellWidth
                        height: root.cellHeight
                        coordinatesItem: root
                        product: {
                            root.revision
                            return root.productAt(index)
                        }
                        freePlace: listIndex >= root.total
                        showPosition: root.tamber
                        position: listIndex + 1
                        targeted: root.targetCell === index
                        dragged: root.dragging && root.pickedIndex === listIndex
                        onPressedAt: root.pressDisplayed(index, position)
                        onMovedTo: root.moveTo(position)
                        onReleasedAt: root.releaseAt(position)
                        onCanceled: root.endDrag()
                    }
                }
            }
            TechnicalButton {
                id: nextArrow

                objectName: "nextPage"
                anchors.verticalCenter: parent.verticalCenter
                width: root.arrowWidth
                implicitWidth: root.arrowWidth
                height: 120
                text: ">"
                enabled: pagedModel.page < pagedModel.pagesCount
                onClicked: pagedModel.incrementPage()

                // Pulses while the drag can reach it, plain again as soon as it cannot.
                SequentialAnimation on opacity {
                    running: root.nextReachable
                    loops: Animation.Infinite
                    onStopped: nextArrow.opacity = 1
                    NumberAnimation { to: 0.4; duration: 400 }
                    NumberAnimation { to: 1; duration: 400 }
                }
            }
        }

        Text {
            objectName: "pageCounter"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: pagedModel.pagesCount > 1
            font.pixelSize: 22
            text: pagedModel.page + " / " + pagedModel.pagesCount
        }

        Text {
            objectName: "productsAvailableTitle"
            width: parent.width
            font.pixelSize: 24
            text: qsTr("Products available for display") + tr.bind
        }

        Row {
            width: parent.width
            spacing: 10

            TechnicalButton {
                objectName: "previousOffers"
                anchors.verticalCenter: parent.verticalCenter
                width: 60
                implicitWidth: 60
                text: "<"
                enabled: root.offerPage > 0
                onClicked: root.offerPage = root.offerPage - 1
            }
            Item {
                id: offeredArea

                objectName: "productsAvailable"
                width: parent.width - 140
                height: root.offerHeight

                Row {
                    objectName: "productsAvailableCells"
                    spacing: root.spacing

                    Repeater {
                        model: Math.max(0, Math.min(root.offersPerPage,
                                                    root.offeredItems.length - root.offerPage * root.offersPerPage))

                        BeveragesDisplayDelegate {
                            readonly property int offer: root.offerPage * root.offersPerPage + index

                            objectName: "offeredCell" + offer
                            showImage: false
                            width: root.offerWidth
                            height: root.offerHeight
                            coordinatesItem: root
                            product: root.offeredItems[offer] !== undefined ? root.offeredItems[offer].product : null
                            dragged: root.dragging && root.pickedOffer === offer
                            onPressedAt: root.pressOffer(offer, position)
                            onMovedTo: root.moveTo(position)
                            onReleasedAt: root.releaseAt(position)
                            onCanceled: root.endDrag()
                        }
                    }
                }
            }
            TechnicalButton {
                objectName: "nextOffers"
                anchors.verticalCenter: parent.verticalCenter
                width: 60
                implicitWidth: 60
                text: ">"
                enabled: root.offerPage < root.offerPages - 1
                onClicked: root.offerPage = root.offerPage + 1
            }
        }
    }

    // The picked-up product under the finger.
    BeveragesDisplayDelegate {
        objectName: "draggedProduct"
        z: 10
        x: root.dragPosition.x - width / 2
        y: root.dragPosition.y - height / 2
        width: root.offerWidth
        height: root.offerHeight
        visible: root.dragging
        enabled: false
        opacity: 0.8
        product: root.fromOffer ? (root.offeredItems[root.pickedOffer] !== undefined
                                   ? root.offeredItems[root.pickedOffer].product : null)
                                : (root.pickedIndex >= 0 && root.displayedModel
                                   ? root.displayedModel.get(root.pickedIndex) : null)
    }
}
