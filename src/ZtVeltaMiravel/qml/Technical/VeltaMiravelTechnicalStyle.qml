import QtQuick 2.15

// The technician menu's style of this family until the menu module's own style type is in the build.
QtObject {
    property color buttonColor: "#737D8C"
    property color buttonCheckedColor: "#5C636D"
    property color buttonDisabledColor: "#A0A0A0"
    property real fontScaleFactor: 1.5
}
