import QtQuick 2.15

// A product-filter cell: picture, name and a check box ticked while the filter is on.
BaseDelegate {
    id: cell

    readonly property bool checked: item ? item.checked === true : false

    Image {
        id: picture

        objectName: "filterImage"
        anchors.top: parent.top
        anchors.topMargin: cell.view ? cell.view.imageTopMargin : 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: cell.view ? Math.min(cell.view.imageWidth, cell.width - 20) : 0
        height: cell.view ? Math.min(cell.view.imageHeight, cell.height - 120) : 0
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        source: cell.item ? cell.item.image : ""
    }

    Row {
        anchors.top: picture.bottom
        anchors.topMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 15

        Rectangle {
            objectName: "filterCheckBox"
            width: 40
            height: 40
            radius: 6
            border.width: 3
            border.color: appStyle.textDarkColor1
            color: "transparent"

            Rectangle {
                objectName: "filterCheckMark"
                anchors.centerIn: parent
                width: 24
                height: 24
                radius: 3
                color: "#5fb336"
                visible: cell.checked
            }
        }

        Text {
            objectName: "filterName"
            anchors.verticalCenter: parent.verticalCenter
            width: cell.width - 95
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: "Open Sans"
            font.pixelSize: appStyle.title3FontPixelSize
            color: cell.nameColor
            text: cell.item ? cell.item.translatedName + tr.bind : ""
        }
    }
}
