import QtQuick 2.15

// The string-list dialog of the second generation: entries read through labelPropertyName ("name").
ZTListStringChoiceBase {
    labelPropertyName: "name"
}
