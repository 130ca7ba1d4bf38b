import QtQuick 2.15
import com.zt.controls 1.0

// A list of texts to choose from. The entries are those of listModel when set, else of model (texts or
// objects); an object is read by translatedName, name or text as the flags say. Without an OK label a tap
// chooses at once; with one a tap selects and OK chooses. A choice emits itemClicked, Discard emits discard;
// both close the dialog.
ZTDialogBase {
    id: root

    property var model: []
    property var listModel: null
    property bool useTranslatedName: false
    property bool useModelDataName: false
    property bool useModelDataText: false
    property string labelPropertyName: ""
    property int selectedIndex: -1
    property string selectedLabel: ""
    property string buttonOkLabel: ""
    property string discardLabel: "Cancel"
    property int delegateHeight: 70
    property int pixelSize: 28
    readonly property var entries: listModel ? listModel : model
    readonly property alias count: list.count

    signal itemClicked(int index, string label)
    signal discard()

    function labelOf(entry) {
        if (entry === undefined || entry === null)
            return ""
        if (typeof entry !== "object")
            return String(entry)
        if (labelPropertyName !== "" && entry[labelPropertyName] !== undefined)
            return String(entry[labelPropertyName])
        if (useTranslatedName && entry.translatedName !== undefined)
            return String(entry.translatedName)
        if (useModelDataText && entry.text !== undefined)
            return String(entry.text)
        if (entry.name !== undefined)
            return String(entry.name)
        if (entry.text !== undefined)
            return String(entry.text)
        if (entry.display !== undefined)
            return String(entry.display)
        return String(entry)
    }

    // A user's tap on the entry.
    function select(index, label) {
        selectedIndex = index
        selectedLabel = label
        if (buttonOkLabel === "")
            accept()
    }

    function accept() {
        if (selectedIndex < 0)
            return
        itemClicked(selectedIndex, selectedLabel)
        close()
    }

    function reject() {
        discard()
        close()
    }

    width: 300
    height: 400

    ZTListView {
        id: list

        anchors.top: parent.top
        anchors.bottom: buttons.top
        anchors.bottomMargin: 10
        width: parent.width
        model: root.entries

        delegate: Rectangle {
            readonly property var entry: typeof modelData !== "undefined" ? modelData : model
            readonly property string label: root.labelOf(entry)

            objectName: "listEntry" + index
            width: list.width
            height: root.delegateHeight
            color: index === root.selectedIndex ? "#cfe0f5" : (index % 2 ? "#f4f4f4" : "white")

            Text {
                anchors.fill: parent
                anchors.leftMargin: 15
                verticalAlignment: Text.AlignVCenter
                text: parent.label
                font.pixelSize: root.pixelSize
                elide: Text.ElideRight
            }

            MouseArea {
                anchors.fill: parent
                onClicked: root.select(index, parent.label)
            }
        }
    }

    Row {
        id: buttons

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        height: 60
        spacing: 20

        ZTButton {
            objectName: "discardButton"
            width: root.buttonOkLabel !== "" ? (root.width - 70) / 2 : root.width - 40
            height: parent.height
            text: root.discardLabel
            onClicked: root.reject()
        }
        ZTButton {
            objectName: "okButton"
            width: (root.width - 70) / 2
            height: parent.height
            visible: root.buttonOkLabel !== ""
            enabled: root.selectedIndex >= 0
            text: root.buttonOkLabel
            onClicked: root.accept()
        }
    }
}
