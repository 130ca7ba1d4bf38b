import QtQuick 2.15
import "../../../Components"

// The step of a customisation that dispenses the whole dose: shown from three steps on models that set it,
// editable from four (the first and the last step stay out).
TechnicalPickerWithKeypadRow {
    id: root

    property QtObject customization: null
    readonly property int steps: customization ? customization.stepsCount : 0
    readonly property bool modelSetsIt: typeof guiSettings !== "undefined" && guiSettings !== null
                                        && guiSettings.hasHundredPercentIndex()

    width: parent ? parent.width : 0
    visible: steps > 2 && modelSetsIt
    enabled: steps >= 4
    //: Step of the customisation which gives the full dose
    label: qsTr("100% dose step Value") + tr.bind
    description: qsTr("Value which dispense 100% of the ingredient dose") + tr.bind
    min: 1
    max: Math.max(1, steps - 2)
    initialValue: customization ? customization.hundredPercentIndex : 0
    onValueChangedByUser: {
        if (customization)
            customization.hundredPercentIndex = value
        reset()
    }
}
