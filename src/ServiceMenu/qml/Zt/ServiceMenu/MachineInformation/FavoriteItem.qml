import QtQuick 2.15
import "../Components"

// One favourite as a menu button: the entry's title, icon and hierarchy index; disabled while the entry does not
// open.
ServiceMenuButton {
    id: root

    property var entry: null

    signal selected(var entry)

    objectName: entry ? "favorite_" + entry.hierarchyIndex : "favorite"
    text: entry ? entry.title : ""
    iconSource: entry ? entry.iconSource : ""
    bottomLabel: entry ? entry.hierarchyIndex : ""
    enabled: entry !== null && entry.isAvailable
    onClicked: {
        if (entry)
            selected(entry)
    }
}
