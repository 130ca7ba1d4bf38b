import QtQuick 2.15

// Plays the playlist controller's media one after the other: a picture stays for its showing time, a video
// for as long as it lasts (videoDuration, for lack of a player, is the time its slot stays on screen).
Item {
    id: root

    property QtObject controller: typeof playlistController !== "undefined" ? playlistController : null
    readonly property QtObject playlist: controller ? controller.playlist : null
    readonly property QtObject currentMedia: controller ? controller.currentMedia : null
    readonly property string currentSource: currentMedia ? currentMedia.source : ""
    readonly property bool isImage: currentMedia !== null && currentMedia.type === 1
    property bool autoPlay: true
    property bool running: false
    property int defaultImageDuration: 10000
    property int videoDuration: 30000
    property alias fillMode: picture.fillMode

    signal mediaStarted(string source)
    signal finished()

    function start() {
        running = currentMedia !== null
        if (running)
            mediaStarted(currentSource)
    }

    function stop() {
        running = false
    }

    function next() {
        if (!controller)
            return
        controller.nextMedia()
        finished()
        if (running)
            mediaStarted(currentSource)
    }

    function durationOf(media) {
        if (!media)
            return defaultImageDuration
        if (media.type !== 1)
            return videoDuration
        var time = media.showingTime
        if (!time)
            return defaultImageDuration
        var ms = ((time.getHours() * 60 + time.getMinutes()) * 60 + time.getSeconds()) * 1000
        return ms > 0 ? ms : defaultImageDuration
    }

    onVisibleChanged: {
        if (!autoPlay)
            return
        if (visible)
            start()
        else
            stop()
    }
    Component.onCompleted: {
        if (autoPlay && visible)
            start()
    }

    Image {
        id: picture

        objectName: "playlistImage"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        visible: root.running && root.isImage
        source: root.running && root.isImage ? root.currentSource : ""
    }

    Timer {
        objectName: "playlistTimer"
        interval: root.durationOf(root.currentMedia)
        running: root.running && root.currentMedia !== null
        repeat: true
        onTriggered: root.next()
    }
}
