import QtQuick 2.15

// An expandable section header: a "+" (collapsed) or "-" (expanded) marker and a label; a tap toggles it.
Rectangle {
    id: root

    property string label: ""
    property bool expanded: false
    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null

    implicitHeight: 60
    color: technicalStyle && technicalStyle.lightColor2 !== undefined ? technicalStyle.lightColor2 : "#e0e0e0"

    Text {
        id: marker

        objectName: "extendMarker"
        x: 15
        width: 30
        anchors.verticalCenter: parent.verticalCenter
        text: root.expanded ? "-" : "+"
        font.pixelSize: 30
        font.bold: true
    }
    Text {
        objectName: "extendLabel"
        anchors.left: marker.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        elide: Text.ElideRight
        font.pixelSize: root.technicalStyle && root.technicalStyle.body1FontPixelSize !== undefined
                        ? root.technicalStyle.body1FontPixelSize : 24
        font.bold: true
    }
    MouseArea {
        anchors.fill: parent
        onClicked: root.expanded = !root.expanded
    }
}
