import QtQuick 2.15
import "../../Components"

// The slider of a cup-size customisation: its kind and its default end, stored together in sliderType as
// 2 x kind + default, and the column of the alternative cup on a recipe with a multicup column.
Column {
    id: root

    property QtObject customization: null
    property QtObject recipe: null
    property real rowSpacing: 10
    readonly property bool alternativeShown: recipe !== null && recipe.multicupColumn > 0

    // The rows follow the customisation's slider type; a choice breaks that, so it is bound again after each.
    function bindRows() {
        sliderTypeRow.currentIndex = Qt.binding(function() {
            return root.customization ? (root.customization.sliderType > 1 ? 1 : 0) : -1
        })
        defaultIconRow.currentIndex = Qt.binding(function() {
            return root.customization ? root.customization.sliderType % 2 : -1
        })
    }

    // The default ends of the customisation's slider kind (the list follows the slider type).
    function defaultValues(sliderType) {
        return customization && sliderType !== undefined ? customization.sliderDefaultValue : []
    }

    function alternativeColumns() {
        return customization && alternativeShown ? customization.alternativeColumnsModel(recipe.multicupColumn) : []
    }

    function comboDialog() {
        return typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
    }

    width: parent ? parent.width : 0
    spacing: rowSpacing
    onCustomizationChanged: bindRows()
    Component.onCompleted: bindRows()

    TechnicalComboBoxWithDialogRow {
        id: sliderTypeRow

        objectName: "cupSliderType"
        width: parent.width
        //: Slider Type
        label: qsTr("Slider type") + tr.bind
        description: qsTr("Select slider type") + tr.bind
        //: title in the ComboBox
        dialogTitle: qsTr("Select slider type") + tr.bind
        model: root.customization ? root.customization.sliderTypes : []
        dialog: root.comboDialog()
        onSelectionChangedByUser: {
            if (root.customization)
                root.customization.sliderType = 2 * index
            root.bindRows()
        }
    }
    TechnicalComboBoxWithDialogRow {
        id: defaultIconRow

        objectName: "cupSliderDefaultIcon"
        width: parent.width
        //: Default icon
        label: qsTr("Default icon") + tr.bind
        description: qsTr("Select default icon") + tr.bind
        dialogTitle: qsTr("Select default icon") + tr.bind
        model: root.defaultValues(root.customization ? root.customization.sliderType : undefined)
        dialog: root.comboDialog()
        onSelectionChangedByUser: {
            if (root.customization)
                root.customization.sliderType = 2 * Math.max(0, sliderTypeRow.currentIndex) + index
            root.bindRows()
        }
    }
    TechnicalComboBoxWithDialogRow {
        id: alternativeRow

        objectName: "cupAlternativeColumn"
        width: parent.width
        visible: root.alternativeShown
        //: Column for alternative
        label: qsTr("Column for alternative ") + tr.bind
        description: qsTr("Select column for alternative") + tr.bind
        dialogTitle: qsTr("Select column for alternative") + tr.bind
        model: root.alternativeColumns()
        initialValue: root.customization ? String(root.customization.alternativeColumn) : ""
        dialog: root.comboDialog()
        onSelectionChangedByUser: {
            var columns = root.alternativeColumns()
            if (root.customization && index >= 0 && index < columns.length)
                root.customization.alternativeColumn = columns[index]
        }
    }
    TechnicalLabelTextRow {
        objectName: "cupAlternativeColumnMissing"
        width: parent.width
        visible: !root.alternativeShown
        label: qsTr("Please choose default column for recipe") + tr.bind
        description: qsTr("Not enough data to display alternative columns") + tr.bind
    }
}
