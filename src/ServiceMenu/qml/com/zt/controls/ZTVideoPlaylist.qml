import QtQuick 2.15
import QtMultimedia 5.15

// Plays the playlist controller's media one after the other while running: a picture stays for its showing
// time (defaultImageDuration when it has none), a video plays to its end; a video that cannot be played is
// skipped. The player exists only while a video is on.
Item {
    id: root

    property QtObject controller: typeof playlistController !== "undefined" ? playlistController : null
    readonly property QtObject playlist: controller ? controller.playlist : null
    readonly property QtObject currentMedia: controller ? controller.currentMedia : null
    readonly property url currentSource: currentMedia ? urlOf(currentMedia.source) : ""
    readonly property bool isImage: currentMedia !== null && currentMedia.type === 1
    readonly property bool isVideo: currentMedia !== null && currentMedia.type === 0
    property bool autoPlay: true
    property bool running: false
    property int defaultImageDuration: 10000
    property bool muted: false
    property int fillMode: Image.PreserveAspectFit

    signal mediaStarted(url source)
    signal finished()

    // A stored source: a URL, or a local path.
    function urlOf(source) {
        if (!source)
            return ""
        return /^[a-zA-Z][a-zA-Z0-9+.-]+:/.test(source) ? source : "file://" + encodeURI(source)
    }

    function start() {
        running = currentMedia !== null
        if (running)
            mediaStarted(currentSource)
    }

    function stop() {
        running = false
    }

    // The next valid medium of the playlist.
    function next() {
        if (!controller)
            return
        controller.nextMedia()
        finished()
        if (running && currentMedia)
            mediaStarted(currentSource)
    }

    function imageDuration(media) {
        var time = media ? media.showingTime : null
        if (!time || isNaN(time.getTime()))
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
        objectName: "playlistImage"
        anchors.fill: parent
        fillMode: root.fillMode
        visible: root.running && root.isImage
        source: root.running && root.isImage ? root.currentSource : ""
        // Full-screen pictures shown one at a time: none is kept for later.
        cache: false
    }

    Timer {
        id: imageTimer

        objectName: "playlistImageTimer"
        interval: root.imageDuration(root.currentMedia)
        running: root.running && root.isImage
        onTriggered: root.next()
    }

    // Each medium gets its whole time, also when the next one is the same.
    onCurrentMediaChanged: imageTimer.running && imageTimer.restart()
    onFinished: {
        if (running && isImage)
            imageTimer.restart()
    }

    Loader {
        objectName: "playlistVideo"
        anchors.fill: parent
        active: root.running && root.isVideo

        sourceComponent: Component {
            Item {
                MediaPlayer {
                    id: player

                    source: root.currentSource
                    autoPlay: true
                    muted: root.muted
                    onStopped: {
                        if (status === MediaPlayer.EndOfMedia)
                            root.next()
                    }
                    onError: root.next()
                }

                VideoOutput {
                    anchors.fill: parent
                    source: player
                    fillMode: root.fillMode === Image.Stretch ? VideoOutput.Stretch : VideoOutput.PreserveAspectFit
                }
            }
        }
    }
}
