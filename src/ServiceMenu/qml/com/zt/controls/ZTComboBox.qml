import QtQuick 2.15

// A drop-down choice of texts (or of objects read through textRole); the current entry's text is currentValue.
Item {
    id: root

    property var model: []
    property string textRole: ""
    property int initialValue: 0
    property int currentIndex: initialValue
    readonly property string currentValue: textAt(currentIndex)
    readonly property int count: entryCount()
    property bool opened: false
    property int pixelSize: 24
    readonly property bool modified: currentIndex !== initialValue

    signal userSelectionChanged(int index)
    signal currentIndexChangedByUser()

    function reset() {
        currentIndex = Qt.binding(function() { return root.initialValue })
    }

    function entryCount() {
        if (!model)
            return 0
        if (typeof model === "number")
            return model
        if (model.length !== undefined)
            return model.length
        return model.count !== undefined ? model.count : 0
    }

    function entryAt(index) {
        if (!model || index < 0 || index >= entryCount())
            return undefined
        if (model.length !== undefined)
            return model[index]
        return model.get ? model.get(index) : undefined
    }

    function textAt(index) {
        var entry = entryAt(index)
        if (entry === undefined || entry === null)
            return ""
        if (typeof entry === "object")
            return textRole !== "" && entry[textRole] !== undefined ? String(entry[textRole]) : String(entry)
        return String(entry)
    }

    // A user's choice of an entry.
    function select(index) {
        opened = false
        if (index < 0 || index >= entryCount() || index === currentIndex)
            return
        currentIndex = index
        userSelectionChanged(index)
        currentIndexChangedByUser()
    }

    implicitWidth: 300
    implicitHeight: 60
    z: opened ? 1000 : 0

    ZTButton {
        objectName: "comboButton"
        anchors.fill: parent
        text: root.currentValue
        pixelSize: root.pixelSize
        enabled: root.enabled
        onClicked: root.opened = !root.opened
    }

    Column {
        anchors.top: parent.bottom
        width: parent.width
        visible: root.opened

        Repeater {
            model: root.opened ? root.entryCount() : 0

            ZTButton {
                objectName: "comboEntry" + index
                width: parent.width
                text: root.textAt(index)
                checked: index === root.currentIndex
                normalColor: "#5a8ec5"
                onClicked: root.select(index)
            }
        }
    }
}
