import QtQuick 2.15
import "../../Components"

// A technician button whose label sits on the left.
TechnicalButton {
    id: root

    Component.onCompleted: {
        var content = label.parent
        content.anchors.centerIn = undefined
        content.anchors.left = root.left
        content.anchors.leftMargin = 15
        content.anchors.verticalCenter = root.verticalCenter
    }
}
