import QtQuick 2.15
import com.zt.controls 1.0

// A row with the combo box and its dialog at the right; the combo's properties under the same names.
ZTRowBase {
    id: root

    property alias model: combo.model
    property alias useTranslatedName: combo.useTranslatedName
    property alias useDataName: combo.useDataName
    property alias useModelDataText: combo.useModelDataText
    property alias useUnderlyingValue: combo.useUnderlyingValue
    property alias labelPropertyName: combo.labelPropertyName
    property alias initialValue: combo.initialValue
    property alias currentIndex: combo.currentIndex
    readonly property alias currentValue: combo.currentValue
    readonly property alias currentModelItem: combo.currentModelItem
    readonly property alias modified: combo.modified
    readonly property alias count: combo.count
    property alias dialogTitle: combo.dialogTitle
    property alias dialog: combo.dialog
    property alias comboColor: combo.color
    property alias comboTextColor: combo.textColor
    property alias comboBorderColor: combo.borderColor
    property alias comboPixelSize: combo.pixelSize
    property alias comboBox: combo

    signal selectionChangedByUser(int index)

    function reset() { combo.reset() }
    function open() { combo.open() }
    function findTextBasedOnValue(value) { return combo.findTextBasedOnValue(value) }

    ZTComboBoxWithDialogBase {
        id: combo

        objectName: "rowComboBox"
        anchors.fill: parent
        anchors.margins: 5
        pixelSize: root.labelPixelSize
        enabled: root.enabled
        onSelectionChangedByUser: root.selectionChangedByUser(index)
    }
}
