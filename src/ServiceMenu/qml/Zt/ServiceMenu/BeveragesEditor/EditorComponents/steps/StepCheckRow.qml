import QtQuick 2.15
import "../../../Components"

// A check box row of a step page: it shows the step's flag (shownValue) and hands each tap to toggledByUser().
TechnicalCheckBoxRow {
    id: root

    property bool shownValue: false

    signal toggledByUser(bool checked)

    width: parent ? parent.width : 0
    initialValue: shownValue
    onInitialValueChanged: reset()
    onCheckedChangedByUser: {
        toggledByUser(checked)
        reset()
    }
}
