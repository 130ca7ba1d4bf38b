import QtQuick 2.15
import com.zt.controls 1.0

// A combo box whose list opens in a string-list dialog (its own, or the one named by dialog, such as the root
// window's globalStringListDialog) titled dialogTitle; its own one is made on the first opening. The entries are texts or objects; an object shows
// labelPropertyName when set, else translatedName, name, text or value as the flags say. The stored value
// initialValue is a text; the current entry is currentIndex with its text currentValue and currentModelItem.
Item {
    id: root

    property var model: []
    property bool useTranslatedName: false
    property bool useDataName: false
    property bool useModelDataText: false
    property bool useUnderlyingValue: false
    property string labelPropertyName: ""
    property string initialValue: ""
    property int currentIndex: indexOfText(initialValue)
    readonly property string currentValue: currentIndex >= 0 ? textAt(currentIndex) : initialValue
    readonly property var currentModelItem: currentIndex >= 0 ? entryAt(currentIndex) : null
    readonly property int count: entryCount()
    readonly property bool modified: currentValue !== initialValue
    property string dialogTitle: ""
    property Item dialog: null
    // The dialog the list opens in.
    readonly property Item shownDialog: dialog ? dialog : ownDialog.item
    readonly property bool dialogOpened: listening
    property bool listening: false
    property int pixelSize: 24
    property color color: "white"
    property color textColor: "black"
    property color borderColor: "#808080"
    property alias comboText: comboText

    signal selectionChangedByUser(int index)

    function reset() {
        currentIndex = Qt.binding(function() { return root.indexOfText(root.initialValue) })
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
        if (typeof model === "number")
            return index
        if (model.length !== undefined)
            return model[index]
        return model.get ? model.get(index) : undefined
    }

    function labelOf(entry) {
        if (entry === undefined || entry === null)
            return ""
        if (typeof entry !== "object")
            return String(entry)
        if (labelPropertyName !== "" && entry[labelPropertyName] !== undefined)
            return String(entry[labelPropertyName])
        if (useTranslatedName && entry.translatedName !== undefined)
            return String(entry.translatedName)
        if (useDataName && entry.name !== undefined)
            return String(entry.name)
        if (useModelDataText && entry.text !== undefined)
            return String(entry.text)
        if (useUnderlyingValue && entry.value !== undefined)
            return String(entry.value)
        if (entry.name !== undefined)
            return String(entry.name)
        if (entry.text !== undefined)
            return String(entry.text)
        return String(entry)
    }

    function textAt(index) {
        return labelOf(entryAt(index))
    }

    function labels() {
        var result = []
        for (var i = 0; i < entryCount(); ++i)
            result.push(textAt(i))
        return result
    }

    function indexOfText(text) {
        for (var i = 0; i < entryCount(); ++i) {
            if (textAt(i) === text)
                return i
        }
        return -1
    }

    // The text of the first object entry whose value is the given one; empty when none is.
    function findTextBasedOnValue(value) {
        for (var i = 0; i < entryCount(); ++i) {
            var entry = entryAt(i)
            if (entry !== undefined && entry !== null && typeof entry === "object" && entry.value !== undefined
                    && (entry.value === value || String(entry.value) === String(value)))
                return labelOf(entry)
        }
        return ""
    }

    // Opens the dialog on the entries; a dialog with a target (the root window's) calls onItemSelected.
    function open() {
        if (!dialog)
            ownDialog.active = true
        var shown = shownDialog
        if (!shown) {
            console.warn("ZTComboBoxWithDialog: no dialog to open")
            return
        }
        shown.title = dialogTitle
        shown.model = labels()
        shown.selectedIndex = currentIndex
        if (shown.target !== undefined)
            shown.target = root
        listening = true
        shown.show()
    }

    // A user's choice in the dialog.
    function onItemSelected(index, label) {
        listening = false
        if (index < 0 || index >= entryCount() || index === currentIndex)
            return
        currentIndex = index
        selectionChangedByUser(index)
    }

    implicitWidth: 300
    implicitHeight: 60
    opacity: enabled ? 1 : 0.5

    Rectangle {
        objectName: "comboBox"
        anchors.fill: parent
        radius: 6
        color: root.color
        border.color: root.borderColor
        border.width: 2

        Text {
            id: comboText

            objectName: "comboText"
            anchors.left: parent.left
            anchors.right: arrow.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: root.currentValue
            color: root.textColor
            font.pixelSize: root.pixelSize
            elide: Text.ElideRight
        }

        Text {
            id: arrow

            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "\u25bc"
            color: root.textColor
            font.pixelSize: root.pixelSize * 0.7
        }

        MouseArea {
            objectName: "comboArea"
            anchors.fill: parent
            enabled: root.enabled
            onClicked: root.open()
        }
    }

    // A dialog without a target hands its choice back through its signal.
    Connections {
        target: root.shownDialog
        enabled: !!(root.listening && root.shownDialog && root.shownDialog.target === undefined)
        function onItemClicked(index, label) { root.onItemSelected(index, label) }
    }

    Connections {
        target: root.shownDialog
        enabled: root.listening
        function onVisibleChanged() {
            if (root.shownDialog && !root.shownDialog.visible)
                root.listening = false
        }
    }

    Loader {
        id: ownDialog

        active: false
        sourceComponent: Component {
            ZTListStringChoiceDialog {
                objectName: "comboDialog"
                width: 500
                height: 600
                onVisibleChanged: {
                    if (!visible) {
                        title = ""
                        model = []
                        selectedIndex = -1
                        selectedLabel = ""
                    }
                }
            }
        }
    }
}
