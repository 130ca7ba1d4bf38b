import QtQuick 2.15
import "../../../Components"

// The dose of the step that one customisation adds (a syrup), in tenths of a second.
Column {
    id: root

    property QtObject customization: null
    property QtObject adjustment: null
    property QtObject recipe: null

    width: parent ? parent.width : 0
    spacing: 10

    TechnicalPickerWithKeypadRow {
        objectName: "syrupDose"
        width: parent.width
        label: qsTr("Set dose of syrup") + tr.bind
        min: 0
        max: 100
        //: Unit of the syrup dose: tenths of a second
        unitText: qsTr("ds.") + tr.bind
        initialValue: root.customization ? root.customization.dose : 0
        onValueChangedByUser: {
            if (root.customization)
                root.customization.dose = value
            reset()
        }
    }
}
