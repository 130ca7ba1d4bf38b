import QtQuick 2.15

// A band of choices side by side; the tapped entry becomes currentItem.
Item {
    id: root

    property var model: []
    property string textRole: ""
    property int currentIndex: 0
    readonly property var currentItem: entryAt(currentIndex)

    signal itemClicked(int index)

    function entryAt(index) {
        if (!model)
            return undefined
        if (model.length !== undefined)
            return model[index]
        return model.get ? model.get(index) : undefined
    }

    implicitWidth: 600
    implicitHeight: 50

    Row {
        anchors.fill: parent

        Repeater {
            id: band

            model: root.model

            ZTTab {
                objectName: "band" + index
                width: root.width / Math.max(1, band.count)
                height: root.height
                text: {
                    var entry = root.entryAt(index)
                    if (typeof entry === "object" && entry !== null)
                        return root.textRole !== "" ? String(entry[root.textRole]) : ""
                    return String(entry)
                }
                active: index === root.currentIndex
                onClicked: {
                    root.currentIndex = index
                    root.itemClicked(index)
                }
            }
        }
    }
}
