import QtQuick 2.15
import "../Components"

// One banner entity: its image with its text fields drawn over it. Touching the image selects the entity and
// shows its options; touching a text field of the selected entity selects the field and opens its editor.
Column {
    id: root

    property QtObject entity: null
    property QtObject model: null
    property bool selected: false
    property QtObject selectedField: null
    // The editors of every text field are shown.
    property bool expanded: false
    readonly property var fields: entity ? entity.textFields : []
    // The picture as painted against its own size: the texts are drawn at that scale.
    readonly property real ratio: picture.sourceSize.width > 0 ? picture.paintedWidth / picture.sourceSize.width : 1

    signal selectRequested()
    signal changeImageRequested()

    function selectField(field) {
        selectedField = field
    }

    function addText() {
        entity.addChild()
        var list = entity.textFields
        if (list.length > 0)
            selectedField = list[list.length - 1]
    }

    spacing: 10
    width: parent ? parent.width : 0
    onSelectedChanged: {
        if (!selected) {
            selectedField = null
            expanded = false
        }
    }

    Item {
        objectName: "bannerEntityImage"
        width: parent.width
        height: Math.max(120, picture.paintedHeight)
        // The texts are the banner's: what passes its edges is not shown on the customer screen either.
        clip: true

        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.color: root.selected ? "#3a6ea5" : "#c0c0c0"
            border.width: root.selected ? 4 : 1
        }
        Image {
            id: picture

            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 8
            height: sourceSize.width > 0 ? width * sourceSize.height / sourceSize.width : 120
            fillMode: Image.PreserveAspectFit
            source: root.entity ? root.entity.image : ""

            MouseArea {
                anchors.fill: parent
                onClicked: root.selectRequested()
            }
            Repeater {
                model: root.fields

                Text {
                    readonly property bool current: modelData === root.selectedField

                    objectName: "bannerText" + index
                    x: (picture.width - picture.paintedWidth) / 2 + modelData.offset.x * root.ratio
                    y: (picture.height - picture.paintedHeight) / 2 + modelData.offset.y * root.ratio
                    width: modelData.width * root.ratio
                    text: modelData.translatedText !== "" ? modelData.translatedText : modelData.text
                    color: modelData.color
                    font.family: modelData.fontFamilyName
                    font.bold: modelData.bold
                    font.pixelSize: Math.max(1, modelData.fontSize * root.ratio)
                    horizontalAlignment: modelData.alignHCenter ? Text.AlignHCenter : Text.AlignLeft
                    wrapMode: Text.WordWrap

                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: -2
                        z: -1
                        visible: parent.current
                        color: "#403a6ea5"
                        border.color: "#3a6ea5"
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: root.selected
                        onClicked: root.selectField(modelData)
                    }
                }
            }
        }
    }
    Row {
        objectName: "bannerEntityOptions"
        visible: root.selected
        spacing: 15

        TechnicalButton {
            objectName: "bannerRemoveEntity"
            width: 240
            text: qsTr("Remove entity") + tr.bind
            onClicked: root.model.removeEntity(root.entity)
        }
        TechnicalButton {
            objectName: "bannerChangeImage"
            width: 240
            text: qsTr("Change image") + tr.bind
            onClicked: root.changeImageRequested()
        }
        TechnicalButton {
            objectName: "bannerAddText"
            width: 240
            text: qsTr("Add text") + tr.bind
            onClicked: root.addText()
        }
        TechnicalButton {
            objectName: "bannerExpandTexts"
            width: 240
            text: (root.expanded ? qsTr("Collapse texts") : qsTr("Expand texts")) + tr.bind
            onClicked: root.expanded = !root.expanded
        }
    }
    Repeater {
        model: root.selected ? root.fields : []

        BannerTextFieldPanel {
            objectName: "bannerTextPanel" + index
            width: root.width
            visible: root.expanded || modelData === root.selectedField
            textField: modelData
            entity: root.entity
            highlighted: !root.expanded
            onShowAllRequested: root.expanded = true
            onHighlightRequested: {
                root.selectedField = modelData
                root.expanded = false
            }
            onRemoved: {
                if (root.selectedField === modelData)
                    root.selectedField = null
            }
        }
    }
}
