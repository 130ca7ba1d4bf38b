import QtQuick 2.15

// The customer interface's root item.
Item {
    objectName: "VeltaMiravelUserUI"
}
