import QtQuick 2.15
import "../../Components"

// One picture of the edited category: its title and description, the picture with the suggested size; a tap asks
// for a new file through choose.
TechnicalLabelTextRow {
    id: root

    property alias source: picture.source
    readonly property alias image: picture

    signal choose()

    width: 440
    height: 320
    label: title
    //: description of the image rows of a category
    description: qsTr("Category representation") + tr.bind

    property string title: ""

    Column {
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Rectangle {
            width: 200
            height: 256
            color: "#f0f0f0"
            border.color: "#808080"

            Image {
                id: picture

                objectName: "categoryImagePicture"
                anchors.fill: parent
                anchors.margins: 2
                fillMode: Image.PreserveAspectFit
                asynchronous: false
            }

            MouseArea {
                objectName: "categoryImageArea"
                anchors.fill: parent
                onClicked: root.choose()
            }
        }
        Text {
            objectName: "categoryImageSuggestedSize"
            text: qsTr("suggested size") + tr.bind + " 489 x 626 "
            font.pixelSize: 16
        }
    }
}
