import QtQuick 2.15

// The combo box with its dialog of the second generation: object entries read through labelPropertyName
// ("name").
ZTComboBoxWithDialogBase {
    labelPropertyName: "name"
}
