import QtQuick 2.15

// The small "..." button that opens more choices.
ZTButton {
    text: "..."
    implicitWidth: 60
    implicitHeight: 60
}
