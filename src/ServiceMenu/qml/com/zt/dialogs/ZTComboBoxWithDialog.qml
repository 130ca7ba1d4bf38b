import QtQuick 2.15

// The combo box with its dialog of the first generation: object entries read through the flags.
ZTComboBoxWithDialogBase {
}
