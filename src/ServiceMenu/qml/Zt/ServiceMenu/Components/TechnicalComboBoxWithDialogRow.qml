import QtQuick 2.15
import com.zt.controls 1.0

// A row with a choice among texts (or objects read through textRole) in the technician style: the current entry
// is currentIndex with its text currentValue; modified while it differs from initialValue.
ZTRowBase {
    id: root

    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null
    property alias model: combo.model
    property alias textRole: combo.textRole
    property alias initialValue: combo.initialValue
    property alias currentIndex: combo.currentIndex
    readonly property alias currentValue: combo.currentValue
    readonly property alias count: combo.count
    readonly property alias modified: combo.modified
    property string dialogTitle: ""
    property alias comboBox: combo

    signal selectionChangedByUser(int index)

    function reset() { combo.reset() }
    function select(index) { combo.select(index) }

    labelPixelSize: technicalStyle && technicalStyle.body1FontPixelSize !== undefined ? technicalStyle.body1FontPixelSize : 20
    labelColor: technicalStyle && technicalStyle.darkColor1 !== undefined ? technicalStyle.darkColor1 : "black"

    ZTComboBox {
        id: combo

        objectName: "rowComboBox"
        anchors.fill: parent
        anchors.margins: 5
        pixelSize: root.labelPixelSize
        enabled: root.enabled
        onUserSelectionChanged: root.selectionChangedByUser(index)
    }
}
