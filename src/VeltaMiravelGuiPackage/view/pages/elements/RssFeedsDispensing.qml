import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4

// The news items on the dispensing page: date, title and description of each, in a list the scroll bar moves.
Rectangle {
    id: root

    readonly property alias list: feedList

    objectName: "rssFeedsDispensing"
    color: "white"

    ScrollView {
        id: scroll

        objectName: "rssFeedsScroll"
        anchors.fill: parent
        horizontalScrollBarPolicy: Qt.ScrollBarAlwaysOff

        style: ScrollViewStyle {
            transientScrollBars: false
            minimumHandleLength: 250
            incrementControl: Item {}
            decrementControl: Item {}
            scrollBarBackground: Rectangle {
                implicitWidth: 50
                color: "#EEEEEE"
            }
            handle: Item {
                implicitWidth: 50
                implicitHeight: 250

                Rectangle {
                    anchors.fill: parent
                    anchors.margins: 8
                    radius: width / 2
                    color: "#9B9B9B"
                }
            }
        }

        ListView {
            id: feedList

            objectName: "rssFeedsDispensingList"
            interactive: false
            model: newsFeed.feeds

            delegate: Item {
                id: entry

                readonly property bool hasDescription: modelData.description !== ""

                objectName: "rssFeedsEntry" + index
                width: feedList.width
                height: (hasDescription ? description.y + description.height : title.y + title.height)
                        + (hasDescription ? 50 : 30)

                Text {
                    id: date

                    objectName: "rssFeedsDate"
                    x: 50
                    y: 55
                    width: parent.width - 100
                    font.pixelSize: 20
                    font.italic: true
                    font.bold: true
                    color: "#9B9B9B"
                    text: modelData.date
                }

                Text {
                    id: title

                    objectName: "rssFeedsTitle"
                    x: 50
                    anchors.top: date.bottom
                    anchors.topMargin: 30
                    width: parent.width - 100
                    wrapMode: Text.WordWrap
                    font.pixelSize: 25
                    font.bold: true
                    color: "black"
                    text: modelData.title
                }

                Text {
                    id: description

                    objectName: "rssFeedsDescription"
                    x: 50
                    anchors.top: title.bottom
                    anchors.topMargin: 20
                    width: parent.width - 100
                    visible: entry.hasDescription
                    wrapMode: Text.WordWrap
                    font.pixelSize: 20
                    color: "black"
                    text: modelData.description
                }
            }
        }
    }

    Rectangle {
        objectName: "rssFeedsFade"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 80
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#00FFFFFF" }
            GradientStop { position: 1.0; color: "#FFFFFFFF" }
        }
    }
}
