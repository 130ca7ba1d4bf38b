import QtQuick 2.15

// A module's switch: its icon, then a check box row with the label and its description.
Item {
    id: root

    property alias label: checkRow.label
    property alias description: checkRow.description
    property alias initialValue: checkRow.initialValue
    property alias checked: checkRow.checked
    property alias iconSource: icon.source
    readonly property alias modified: checkRow.modified
    property int iconSize: 60

    signal clicked()

    function reset() { checkRow.reset() }

    implicitWidth: 600
    implicitHeight: Math.max(iconSize, checkRow.implicitHeight)

    Image {
        id: icon

        objectName: "moduleIcon"
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        width: root.iconSize
        height: root.iconSize
        fillMode: Image.PreserveAspectFit
        visible: source != ""
    }

    TechnicalCheckBoxRow {
        id: checkRow

        objectName: "moduleCheckBoxRow"
        anchors.left: icon.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        enabled: root.enabled
        onClicked: root.clicked()
    }
}
