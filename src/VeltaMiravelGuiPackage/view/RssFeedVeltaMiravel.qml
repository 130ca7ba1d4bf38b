import QtQuick 2.15

// The header's news ticker: one item at a time, advancing every few seconds while shown and wrapping after
// the last; a source that is not active advances once. A tap shows the item's description (or its title).
Item {
    id: root

    readonly property alias list: feedList
    readonly property alias advanceTimer: timer

    objectName: "rssFeedVeltaMiravel"
    clip: true

    ListView {
        id: feedList

        objectName: "rssFeedList"
        anchors.fill: parent
        interactive: false
        model: newsFeed.feeds
        highlightMoveDuration: 350
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: 0
        preferredHighlightEnd: height
        highlight: Item {}

        delegate: Item {
            objectName: "rssFeedItem" + index
            width: feedList.width
            height: feedList.height
            visible: modelData.title !== ""

            Text {
                anchors.fill: parent
                verticalAlignment: Text.AlignVCenter
                font.italic: true
                font.pixelSize: guiCustomization.body3Size
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                color: "white"
                text: modelData.title
            }
        }
    }

    Timer {
        id: timer

        objectName: "rssFeedTimer"
        interval: 5000
        running: root.visible
        repeat: newsFeed.isActive
        onTriggered: {
            if (feedList.count > 0)
                feedList.currentIndex = (feedList.currentIndex + 1) % feedList.count
        }
    }

    MouseArea {
        objectName: "rssFeedArea"
        anchors.fill: parent
        onClicked: {
            var feed = feedList.currentIndex >= 0 && feedList.currentIndex < feedList.count
                    ? newsFeed.feeds[feedList.currentIndex] : null
            if (feed)
                guiManager.displayToast(feed.description !== "" ? feed.description : feed.title)
        }
    }
}
