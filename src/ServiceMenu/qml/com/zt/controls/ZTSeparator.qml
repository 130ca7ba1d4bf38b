import QtQuick 2.15

// A thin line between items; vertical when asked.
Rectangle {
    property bool vertical: false

    implicitWidth: vertical ? 2 : 100
    implicitHeight: vertical ? 40 : 2
    color: "#b0b0b0"
}
