import QtQuick 2.15

// The technician menu's style for the root-context tests.
QtObject {
    property color background: "#203040"
    property int fontSize: 18
}
