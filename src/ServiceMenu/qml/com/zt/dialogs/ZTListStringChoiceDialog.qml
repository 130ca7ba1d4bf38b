import QtQuick 2.15

// The string-list dialog of the first generation.
ZTListStringChoiceBase {
}
