import QtQuick 2.15

// A row: the label at the left, a help text on demand, the control at the right (the row's children).
Item {
    id: root

    property string label: ""
    property string description: ""
    property bool showDescription: false
    property int labelPixelSize: 24
    property color labelColor: "black"
    property real controlWidth: width / 2
    property real controlHeight: 60
    default property alias control: controlArea.data

    implicitWidth: 600
    implicitHeight: Math.max(controlHeight,
                             labelText.implicitHeight + (helpText.visible ? helpText.implicitHeight : 0) + 10)

    Text {
        id: labelText

        objectName: "rowLabel"
        anchors.left: parent.left
        anchors.right: controlArea.left
        anchors.rightMargin: 10
        anchors.verticalCenter: helpText.visible ? undefined : parent.verticalCenter
        anchors.top: helpText.visible ? parent.top : undefined
        text: root.label
        color: root.labelColor
        font.pixelSize: root.labelPixelSize
        wrapMode: Text.Wrap

        MouseArea {
            anchors.fill: parent
            enabled: root.description !== ""
            onClicked: root.showDescription = !root.showDescription
        }
    }

    Text {
        id: helpText

        objectName: "rowDescription"
        anchors.left: parent.left
        anchors.right: controlArea.left
        anchors.top: labelText.bottom
        visible: root.showDescription && root.description !== ""
        text: root.description
        color: "#606060"
        font.pixelSize: Math.round(root.labelPixelSize * 0.7)
        wrapMode: Text.Wrap
    }

    Item {
        id: controlArea

        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: root.controlWidth
    }
}
