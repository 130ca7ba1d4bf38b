import QtQuick 2.15

// Tabs over one body: one tab per model entry (its text read from tabLabelPropertyName, or the entry itself),
// the body component below; currentIndex is the active tab.
Item {
    id: root

    property var model: []
    property string tabLabelPropertyName: "text"
    property Component body: null
    property alias bodyItem: bodyLoader.item
    property int currentIndex: 0
    property int tabHeight: 50

    signal tabClicked(int index)

    function labelAt(index) {
        var entry = model.length !== undefined ? model[index] : (model.get ? model.get(index) : undefined)
        if (entry === undefined || entry === null)
            return ""
        if (typeof entry === "object")
            return entry[tabLabelPropertyName] !== undefined ? String(entry[tabLabelPropertyName]) : ""
        return String(entry)
    }

    Row {
        id: bar

        width: parent.width
        height: root.tabHeight

        Repeater {
            id: tabs

            model: root.model

            ZTTab {
                objectName: "tab" + index
                width: bar.width / Math.max(1, tabs.count)
                height: bar.height
                text: root.labelAt(index)
                active: index === root.currentIndex
                onClicked: {
                    root.currentIndex = index
                    root.tabClicked(index)
                }
            }
        }
    }

    Loader {
        id: bodyLoader

        anchors.top: bar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        sourceComponent: root.body
    }
}
