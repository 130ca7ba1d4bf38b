import QtQuick 2.15
import com.zt.controls 1.0

// The video screen saver: a black screen with the playlist's videos; a click anywhere leaves it.
Rectangle {
    id: root

    readonly property QtObject module: guiManager.screenSaverModule
    readonly property QtObject playlist: playlistController ? playlistController.playlist : null
    readonly property bool onlyImages: playlist !== null && playlist.onlyImages === true

    objectName: "videoScreenSaver"
    color: "black"

    ZTVideoPlaylist {
        id: video

        objectName: "screenSaverVideo"
        anchors.fill: parent
        visible: root.module !== null && (root.module.useQmlScreenSaver || root.onlyImages)
        controller: playlistController
        // Plays while shown.
        onVisibleChanged: visible ? start() : stop()
        Component.onCompleted: {
            if (visible)
                start()
        }
    }

    MouseArea {
        objectName: "screenSaverExitArea"
        anchors.fill: parent
        onClicked: guiManager.screenSaverModule.exit()
    }
}
