import QtQuick 2.15

// The row of the second generation: object entries read through labelPropertyName ("name").
ZTComboBoxWithDialogRow {
    labelPropertyName: "name"
}
