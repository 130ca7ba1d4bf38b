import QtQuick 2.15
import com.zt 1.0
import "../Components"

// A category's displayed products (fake ones left out), ten a page with arrows; a product may be touched while
// the boiler is filled, nothing dispenses and it can be dispensed.
Column {
    id: root

    property QtObject category: null
    property int page: 0
    readonly property int perPage: 10
    readonly property QtObject hub: typeof machine !== "undefined" ? machine : null
    readonly property bool ready: hub !== null && hub.isBoilerFilled && !hub.isErogating
    readonly property var products: {
        var shown = []
        var model = category ? category.displayedProductsModel : null
        if (!model)
            return shown
        void model.size
        for (var i = 0; i < model.count(); ++i) {
            var product = model.get(i)
            if (product && !product.isFake)
                shown.push(product)
        }
        return shown
    }
    readonly property int pageCount: Math.max(1, Math.ceil(products.length / perPage))
    readonly property var pageProducts: products.slice(page * perPage, (page + 1) * perPage)

    signal chosen(var product)

    function dispensable(product) {
        if (!product.isValid || !product.isAvailable)
            return false
        if (product.productType === Product.BeverageType)
            return product.recipe !== null && product.recipe !== undefined
        return product.productType === Product.SpecialType || product.productType === Product.SnackType
                || product.productType === Product.CoffeeToGoType
    }

    objectName: "configProductsDisplayedFromCategory"
    width: parent ? parent.width : 0
    spacing: 10
    onCategoryChanged: page = 0
    onPageCountChanged: if (page >= pageCount) page = pageCount - 1

    Grid {
        objectName: "products"
        anchors.horizontalCenter: parent.horizontalCenter
        columns: 2
        spacing: 10

        Repeater {
            model: root.pageProducts

            TechnicalButton {
                objectName: "product" + index
                width: (root.width - 10) / 2
                height: 70
                text: modelData.translatedName
                enabled: root.ready && root.dispensable(modelData)
                onClicked: root.chosen(modelData)
            }
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 40
        visible: root.pageCount > 1

        TechnicalButton {
            objectName: "previousPage"
            width: 120
            text: "<"
            enabled: root.page > 0
            onClicked: root.page = root.page - 1
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 24
            text: (root.page + 1) + " / " + root.pageCount
        }

        TechnicalButton {
            objectName: "nextPage"
            width: 120
            text: ">"
            enabled: root.page + 1 < root.pageCount
            onClicked: root.page = root.page + 1
        }
    }
}
