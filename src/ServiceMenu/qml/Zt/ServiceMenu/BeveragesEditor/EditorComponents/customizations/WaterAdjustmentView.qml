import QtQuick 2.15
import "../../../Components"

// The water dose range of one customisation: the minimum and maximum percentages of the water and the step of
// the full dose.
Column {
    id: root

    property QtObject customization: null
    property QtObject adjustment: null
    property QtObject recipe: null

    width: parent ? parent.width : 0
    spacing: 10

    TechnicalPickerWithKeypadRow {
        objectName: "waterMinimum"
        width: parent.width
        //: Lowest share of the water dose, in percent
        label: qsTr("Water minimum (%)") + tr.bind
        min: 50
        max: 100
        initialValue: root.adjustment ? root.adjustment.waterDeltaMin : 0
        onValueChangedByUser: {
            if (root.adjustment)
                root.adjustment.waterDeltaMin = value
            reset()
        }
    }

    HundredPercentIndexRow {
        objectName: "waterHundredPercentIndex"
        customization: root.customization
    }

    TechnicalPickerWithKeypadRow {
        objectName: "waterMaximum"
        width: parent.width
        //: Highest share of the water dose, in percent
        label: qsTr("Water maximum (%)") + tr.bind
        min: 100
        max: 150
        initialValue: root.adjustment ? root.adjustment.waterDeltaMax : 0
        onValueChangedByUser: {
            if (root.adjustment)
                root.adjustment.waterDeltaMax = value
            reset()
        }
    }
}
