import QtQuick 2.15
import "../../../Components"

// A number row of a step page: it shows the step's value (shownValue, in display units) and hands each entry of
// the technician to entered(); it then shows the stored value again, as the step kept it.
TechnicalPickerWithKeypadRow {
    id: root

    property real shownValue: 0

    signal entered(real value)

    width: parent ? parent.width : 0
    initialValue: shownValue
    onInitialValueChanged: reset()
    onValueChangedByUser: {
        entered(value)
        reset()
    }
}
