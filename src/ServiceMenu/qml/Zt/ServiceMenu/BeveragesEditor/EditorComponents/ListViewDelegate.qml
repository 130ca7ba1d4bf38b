import QtQuick 2.15

// A row of a product list: an optional image, a label with a sub-label, buttons on the left and on the right;
// a tap anywhere on the row gives labelClicked.
Item {
    id: root

    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null
    property alias icon: image
    property alias iconSource: image.source
    property int iconWidth: 80
    property bool forceImage: false
    property bool iconVisible: forceImage || image.source != ""
    property alias label: labelItem
    property alias labelText: labelItem.text
    property alias sublabel: sublabelItem
    property alias sublabelText: sublabelItem.text
    property alias actionBar: actionBarRow.data
    property alias leftBar: leftBarRow.data
    property alias imageOpacity: image.opacity
    property alias mouseArea: mouse

    signal labelClicked()

    width: parent ? parent.width : 0
    height: 100

    // The border image draws only its bottom edge: laid over that strip alone, a row that the list moves repaints
    // its contents and not its whole area.
    BorderImage {
        objectName: "rowBorder"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 3
        source: "qrc:/com/zt/beverageseditor/gfx/rowBorder.png"
        border { left: 3; top: 0; right: 3; bottom: 3 }
    }
    MouseArea {
        id: mouse

        anchors.fill: parent
        onClicked: root.labelClicked()
    }
    Row {
        id: leftBarRow

        anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 10
    }
    Image {
        id: image

        anchors { left: leftBarRow.right; leftMargin: 10; verticalCenter: parent.verticalCenter }
        width: root.iconVisible ? root.iconWidth : 0
        height: Math.min(root.height - 10, root.iconWidth)
        visible: root.iconVisible
        fillMode: Image.PreserveAspectFit
        asynchronous: false
    }
    Column {
        anchors {
            left: image.right
            leftMargin: 15
            right: actionBarRow.left
            rightMargin: 10
            verticalCenter: parent.verticalCenter
        }

        Text {
            id: labelItem

            width: parent.width
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: root.technicalStyle && root.technicalStyle.darkColor1 !== undefined
                   ? root.technicalStyle.darkColor1 : "black"
            font.pixelSize: root.technicalStyle && root.technicalStyle.body1FontPixelSize !== undefined
                            ? root.technicalStyle.body1FontPixelSize : 22
        }
        Text {
            id: sublabelItem

            width: parent.width
            textFormat: Text.PlainText
            visible: text !== ""
            elide: Text.ElideRight
            color: "#707070"
            font.pixelSize: labelItem.font.pixelSize * 0.8
        }
    }
    Row {
        id: actionBarRow

        anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
        spacing: 10
    }
}
