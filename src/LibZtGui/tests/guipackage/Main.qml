import QtQuick 2.15

Item {
    objectName: "testGuiPackageMain"
    width: 100
    height: 50
}
