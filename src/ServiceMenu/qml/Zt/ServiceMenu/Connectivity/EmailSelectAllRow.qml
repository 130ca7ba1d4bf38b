import QtQuick 2.15
import "../Components"

// The box of an alert list that sets every box below it to its own state.
TechnicalCheckBoxRow {
    objectName: "selectAll"
    label: checked ? qsTr("DESELECT ALL") + tr.bind : qsTr("SELECT ALL") + tr.bind
}
