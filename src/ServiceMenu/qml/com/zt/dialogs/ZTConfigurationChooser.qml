import QtQuick 2.15
import com.zt.controls 1.0

// Chooses a configuration of a group: model lists the configurations (objects with an id, or dbId, and a
// name, or label), the one with currentId is marked; a tap selects, OK emits configurationChosen with the
// selected one's id and name. Closing the dialog forgets the selection.
ZTDialogBase {
    id: root

    property var model: []
    property string groupName: ""
    property int currentId: -1
    property int selectedIndex: -1
    readonly property alias count: list.count

    signal configurationChosen(int id, string name)
    signal rejected()

    function entryAt(index) {
        if (!model || index < 0)
            return null
        if (model.length !== undefined)
            return index < model.length ? model[index] : null
        return model.get && index < model.count ? model.get(index) : null
    }

    function idOf(entry) {
        if (!entry)
            return -1
        if (entry.id !== undefined)
            return Number(entry.id)
        return entry.dbId !== undefined ? Number(entry.dbId) : -1
    }

    function nameOf(entry) {
        if (!entry)
            return ""
        if (entry.name !== undefined)
            return String(entry.name)
        return entry.label !== undefined ? String(entry.label) : ""
    }

    function accept() {
        var entry = entryAt(selectedIndex)
        if (!entry)
            return
        configurationChosen(idOf(entry), nameOf(entry))
        close()
    }

    function reject() {
        rejected()
        close()
    }

    width: 640
    height: 800
    onVisibleChanged: {
        if (!visible)
            selectedIndex = -1
    }

    Text {
        id: group

        objectName: "groupText"
        anchors.top: parent.top
        width: parent.width
        height: visible ? 50 : 0
        visible: root.groupName !== ""
        text: qsTr("Group: %1").arg(root.groupName) + tr.bind
        font.pixelSize: 28
        elide: Text.ElideRight
    }

    ZTListView {
        id: list

        anchors.top: group.bottom
        anchors.bottom: buttons.top
        anchors.bottomMargin: 10
        width: parent.width
        clip: true
        model: root.model

        delegate: Rectangle {
            readonly property var entry: typeof modelData !== "undefined" ? modelData : model

            objectName: "configuration" + index
            width: list.width
            height: 70
            color: index === root.selectedIndex ? "#cfe0f5" : (index % 2 ? "#f4f4f4" : "white")

            Text {
                anchors.fill: parent
                anchors.leftMargin: 15
                verticalAlignment: Text.AlignVCenter
                text: root.nameOf(parent.entry)
                font.pixelSize: 28
                font.bold: root.idOf(parent.entry) === root.currentId
                elide: Text.ElideRight
            }

            MouseArea {
                anchors.fill: parent
                onClicked: root.selectedIndex = index
            }
        }
    }

    Row {
        id: buttons

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20
        height: 60

        ZTButton {
            objectName: "cancelButton"
            width: 220
            height: parent.height
            text: qsTr("Cancel") + tr.bind
            onClicked: root.reject()
        }
        ZTButton {
            objectName: "okButton"
            width: 220
            height: parent.height
            enabled: root.selectedIndex >= 0
            text: qsTr("OK") + tr.bind
            onClicked: root.accept()
        }
    }
}
