import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The categories a product test can start from: the configuration's displayed categories of the dispensing
// kinds, without the default one; with none, the way to the categories page.
Column {
    id: root

    property QtObject configuration: null
    readonly property var categories: {
        var shown = []
        if (!configuration)
            return shown
        var list = configuration.fullCategories
        for (var i = 0; i < list.length; ++i) {
            var category = list[i]
            if (category && category.isDisplayed && !category.isDefault
                    && category.oneOf([Category.BeverageType, Category.DirectSelection, Category.AnyType,
                                       Category.CoffeeToGoType, Category.ColdProductType]))
                shown.push(category)
        }
        return shown
    }
    readonly property bool rootDisplayed: {
        if (!configuration)
            return false
        var list = configuration.fullCategories
        for (var i = 0; i < list.length; ++i) {
            if (list[i] && list[i].categoryType === Category.RootType && list[i].isDisplayed)
                return true
        }
        return false
    }

    signal open(var category)

    function typeText(category) {
        var text = category.categoryTypeString
        if (category.categoryType === Category.ColdProductType && rootDisplayed)
            text += qsTr(" - subcategory") + tr.bind
        return text
    }

    objectName: "configCategoriesDisplayedView"
    width: parent ? parent.width : 0
    spacing: 5

    Repeater {
        model: root.categories

        TechnicalButtonRow {
            objectName: "category" + index
            width: root.width
            label: modelData.translatedName
            description: root.typeText(modelData)
            showDescription: true
            buttonText: qsTr("Open Category") + tr.bind
            onClicked: root.open(modelData)
        }
    }

    Text {
        objectName: "noCategories"
        width: root.width
        visible: root.categories.length === 0
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 24
        text: qsTr("No categories displayed") + tr.bind
    }

    TechnicalButton {
        objectName: "addCategories"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.categories.length === 0
        width: 400
        text: qsTr("Add or display categories") + tr.bind
        onClicked: serviceMenuTree.goToWithAction(MenuItem.ActionDrinkSettingsCategoryItem)
    }
}
