import QtQuick 2.15
import com.zt 1.0

// The category grid: the configuration's categories; a tap opens the category's products, the snack and food
// group or the product filters.
CategoryView {
    id: rootCategories

    signal categorySelected(var category)

    objectName: "RootCategories"
    sourceModel: currentConfig ? currentConfig.categories : null
    colCount: currentConfig ? currentConfig.categoriesColumns : 2
    rowCount: currentConfig ? currentConfig.categoriesRows : 2
    delegate_type: "category"
    state: "rootGrid"

    function showCategoryUnavailable(category) {
        category.fillUnavailableProductsFailures()
        notAvailableDialogOnNotBlockingFailure.show()
    }

    onTileClicked: {
        if (stack.busy)
            return
        var category = itemAtTile(tileId)
        if (!category)
            return
        userSelectionManager.currentCategory = category
        switch (category.categoryType) {
        case Category.RootType:
            stack.pushSafe(subCategoriesComponent)
            break
        case Category.FilterType:
            if (guiManager.userSelectionModule.hasAnyProductFilterParameters())
                stack.pushSafe(browseByNeedsComponent)
            else
                showCategoryUnavailable(category)
            break
        default:
            if (!category.isAvailable) {
                showCategoryUnavailable(category)
                break
            }
            categorySelected(category)
            stack.pushSafe(productsListComponent)
            break
        }
    }
}
