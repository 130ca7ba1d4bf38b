import QtQuick 2.15

// One picture of the edited product: its title, the picture (the kind's default one while empty), a close icon on
// optional non-empty pictures, the current, grid and suggested sizes. A tap asks for a new file through
// chooseImage; a picture that fails to load is replaced by the default one (or cleared with clearOnFailure).
Column {
    id: root

    // The product's DatabaseImage.
    property QtObject handler: null
    property string title: handler ? qsTr(handler.imageTitle) + tr.bind : ""
    property url defaultImage: "qrc:/Zt/ServiceMenu/images/EmptyRecipe.png"
    property string suggestedSize: ""
    property bool showGridSize: false
    property bool clearOnFailure: false
    property real imageWidth: 300
    property real imageHeight: 200
    readonly property bool empty: !handler || handler.empty
    readonly property alias image: picture
    readonly property string currentSizeText: picture.status === Image.Ready
                                              ? picture.sourceSize.width + " x " + picture.sourceSize.height : ""
    readonly property string gridSizeText: typeof appLayout !== "undefined" && appLayout
                                           && appLayout.imageWidth !== undefined
                                           ? appLayout.imageWidth + " x " + appLayout.imageHeight : ""

    signal chooseImage(QtObject handler, string title)

    function replaceFailedImage() {
        if (!handler || picture.status !== Image.Error)
            return
        if (clearOnFailure || String(handler.url) === String(defaultImage))
            handler.clear()
        else
            handler.setUrl(String(defaultImage))
    }

    width: imageWidth
    spacing: 4

    Text {
        objectName: "imageTileTitle"
        width: parent.width
        text: root.title
        font.pixelSize: 18
        elide: Text.ElideRight
    }

    Rectangle {
        width: root.imageWidth
        height: root.imageHeight
        color: "#f0f0f0"
        border.color: "#808080"

        Image {
            id: picture

            objectName: "imageTilePicture"
            anchors.fill: parent
            anchors.margins: 2
            fillMode: Image.PreserveAspectFit
            asynchronous: false
            source: root.empty ? root.defaultImage : root.handler.url
            onStatusChanged: root.replaceFailedImage()
        }

        MouseArea {
            objectName: "imageTileArea"
            anchors.fill: parent
            enabled: root.handler !== null
            onClicked: root.chooseImage(root.handler, root.title)
        }

        Rectangle {
            objectName: "imageTileClear"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 4
            width: 40
            height: 40
            radius: 20
            visible: root.handler !== null && root.handler.optional && !root.handler.empty
            color: clearArea.pressed ? "#a0a0a0" : "#d0d0d0"

            Text {
                anchors.centerIn: parent
                text: "X"
                font.pixelSize: 22
                font.bold: true
            }

            MouseArea {
                id: clearArea

                anchors.fill: parent
                onClicked: root.handler.clear()
            }
        }
    }

    Text {
        objectName: "imageTileCurrentSize"
        text: qsTr("current size") + tr.bind + ": " + root.currentSizeText
        font.pixelSize: 16
    }

    Text {
        objectName: "imageTileGridSize"
        visible: root.showGridSize
        text: qsTr("grid image size") + tr.bind + ": " + root.gridSizeText
        font.pixelSize: 16
    }

    Text {
        objectName: "imageTileSuggestedSize"
        visible: root.suggestedSize !== ""
        text: qsTr("suggested size") + tr.bind + ": " + root.suggestedSize
        font.pixelSize: 16
    }
}
