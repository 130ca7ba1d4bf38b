import QtQuick 2.15

// A row with a check box at the right.
ZTRowBase {
    id: root

    property alias checked: box.checked
    property alias initialValue: box.initialValue
    property alias indeterminate: box.indeterminate
    property alias isOnlyRead: box.isOnlyRead
    readonly property alias modified: box.modified
    property alias checkBox: box

    signal clicked()
    signal checkedChangedByUser()

    function reset() { box.reset() }
    function toggle() { box.toggle() }

    ZTCheckBox {
        id: box

        objectName: "rowCheckBox"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        enabled: root.enabled
        onClicked: root.clicked()
        onCheckedChangedByUser: root.checkedChangedByUser()
    }
}
