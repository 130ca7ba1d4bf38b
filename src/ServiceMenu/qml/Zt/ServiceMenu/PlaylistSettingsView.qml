import QtQuick 2.15
import QtMultimedia 5.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "Components"

// The configuration's video and image playlists: names, random play, their media in play order with each
// image's showing time. Edited on a working set that Save stores and Discard reloads.
ConfigurationView {
    id: root

    readonly property var playlistSettings: generalSettings ? generalSettings.playlistSettings : null
    readonly property int maxVideos: 6
    readonly property int maxImages: 10

    objectName: "playlistSettingsView"
    action: MenuItem.ActionPlaylist
    title: qsTr("Playlist") + tr.bind
    subtitle: qsTr("Videos and images shown on the customer screen") + tr.bind
    pageHeight: contentItem ? contentItem.implicitHeight : 0

    content: TechnicalPageContent {
        id: page

        readonly property var playlists: root.playlistSettings ? root.playlistSettings.playlists : []
        readonly property Item dialogParent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : page
        // The playlist a keyboard or the new-media dialog works for.
        property QtObject editedPlaylist: null

        function init() {
            if (root.playlistSettings)
                root.playlistSettings.init()
        }

        function openKeyboard(target, title, text) {
            globalKeyboard.title = title
            globalKeyboard.text = text
            globalKeyboard.target = target
            globalKeyboard.show()
        }

        function rename(playlist) {
            editedPlaylist = playlist
            openKeyboard(renameInput, qsTr("Choose a new name") + tr.bind, playlist.name)
        }

        function newPlaylist() {
            openKeyboard(newNameInput, qsTr("Choose the new playlist name") + tr.bind, "")
        }

        // The reason the playlist may not be deleted, empty when it may.
        function deletionRefusal(playlist) {
            var id = playlist.dbId
            if (id < 0)
                return ""
            var general = root.generalSettings
            var saver = general.screenSaverSettings
            if (saver && saver.enable && saver.playlistId === id)
                return qsTr("Playlist is used as screen saver, please change screen saver first (menu 3.3.4)")
            if (general.homePagePlaylistId === id)
                return qsTr("Playlist is being used on the home page, please change home page playlist first (menu 3.3.4)")
            if (general.disabledModePlaylistId === id)
                return qsTr("Playlist is used as a disabled playlist, please change disabled playlist first (menu 3.3.7)")
            return ""
        }

        function deletePlaylist(playlist) {
            var refusal = deletionRefusal(playlist)
            if (refusal !== "") {
                guiManager.displayToast(refusal + tr.bind)
                return
            }
            // The save takes the deleted playlist out of its products in the same transaction.
            root.playlistSettings.removePlaylist(playlist)
        }

        function addMedia(playlist) {
            editedPlaylist = playlist
            newMedia.open()
        }

        function preview(media) {
            mediaPreview.media = media
            mediaPreview.show()
        }

        modified: root.playlistSettings !== null && !root.playlistSettings.isInitialState

        onPageShown: init()
        onPageCompleted: init()
        onPageHidden: {
            newMedia.close()
            mediaPreview.close()
        }
        onSave: {
            var saved = root.playlistSettings !== null && root.playlistSettings.save()
            if (saved)
                logger.qmlEventLogParameter(qsTr("Playlists saved") + tr.bind)
            guiManager.serviceMenuModule.displaySaveToast(saved)
        }
        onDiscard: {
            init()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        QtObject {
            id: renameInput

            property string text: ""

            function keyboardEnter() {
                var playlist = page.editedPlaylist
                if (!playlist || text === playlist.name)
                    return
                if (text === "" || !root.playlistSettings.isNameUnique(text, playlist)) {
                    guiManager.displayToast(qsTr("Please provide a unique playlist name") + tr.bind)
                    return
                }
                playlist.name = text
            }
        }

        QtObject {
            id: newNameInput

            property string text: ""

            function keyboardEnter() {
                if (text === "" || !root.playlistSettings.isNameUnique(text)) {
                    guiManager.displayToast(qsTr("Adding failed. A unique name must be provided.") + tr.bind)
                    return
                }
                root.playlistSettings.addPlaylist(text)
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Repeater {
                model: page.playlists

                PlaylistDelegate {
                    objectName: "playlist" + index
                    width: parent.width
                    playlist: modelData
                    onRenameRequested: page.rename(modelData)
                    onAddMediaRequested: page.addMedia(modelData)
                    onDuplicateRequested: root.playlistSettings.duplicatePlaylist(modelData)
                    onDeleteRequested: page.deletePlaylist(modelData)
                    onMediaTouched: page.preview(media)
                }
            }
            TechnicalButton {
                objectName: "newPlaylist"
                text: qsTr(" + New Playlist") + tr.bind
                onClicked: page.newPlaylist()
            }
        }

        // The choice of a video or an image for the edited playlist.
        ZTDialogBase {
            id: newMedia

            readonly property bool images: currentTab === 1
            property int currentTab: 0

            function open() {
                currentTab = 0
                duration.initialValue = 15
                duration.reset()
                browser.clearSelection()
                show()
            }

            function accept() {
                var playlist = page.editedPlaylist
                if (!playlist || !browser.isFileSelected)
                    return
                var full = images ? playlist.countImages() >= root.maxImages : playlist.countVideos() >= root.maxVideos
                if (full) {
                    guiManager.displayToast(qsTr("Maximum number of elements reached: every playlist can contain up to 6 videos and 10 images")
                                            + tr.bind)
                    return
                }
                if (images)
                    playlist.addImage(browser.selectedFile, duration.value)
                else
                    playlist.addVideo(browser.selectedFile)
                close()
            }

            objectName: "newMediaDialog"
            parent: page.dialogParent
            title: qsTr("New Media") + tr.bind
            width: parent ? Math.min(parent.width - 40, 900) : 900
            height: parent ? Math.min(parent.height - 40, 800) : 800

            Column {
                anchors.fill: parent
                spacing: 10

                Row {
                    width: parent.width
                    height: 60

                    ZTTab {
                        objectName: "videosTab"
                        width: parent.width / 2
                        height: parent.height
                        text: qsTr("Vidéos") + tr.bind
                        active: newMedia.currentTab === 0
                        onClicked: {
                            newMedia.currentTab = 0
                            browser.clearSelection()
                        }
                    }
                    ZTTab {
                        objectName: "imagesTab"
                        width: parent.width / 2
                        height: parent.height
                        text: qsTr("Images") + tr.bind
                        active: newMedia.currentTab === 1
                        onClicked: {
                            newMedia.currentTab = 1
                            browser.clearSelection()
                        }
                    }
                }
                ZTFileBrowser {
                    id: browser

                    objectName: "mediaBrowser"
                    width: parent.width
                    height: parent.height - 60 - buttons.height - (duration.visible ? duration.height + 10 : 0) - 30
                    clip: true
                    rootFolder: newMedia.images ? (typeof ImagesFolderPath !== "undefined" ? ImagesFolderPath : "")
                                                : (typeof VideosFolderPath !== "undefined" ? VideosFolderPath : "")
                    folder: rootFolder
                    nameFilters: typeof fileSystemUtility !== "undefined" && fileSystemUtility
                                 ? (newMedia.images ? fileSystemUtility.supportedImageFiles
                                                    : fileSystemUtility.supportedVideoFiles) : []
                }
                TechnicalPickerWithKeypadRow {
                    id: duration

                    objectName: "newMediaDuration"
                    width: parent.width
                    visible: newMedia.images
                    label: qsTr("duration : ") + tr.bind
                    description: qsTr("change time image is show, in seconds") + tr.bind
                    min: 0
                    max: 60
                }
                Row {
                    id: buttons

                    anchors.horizontalCenter: parent.horizontalCenter
                    height: 70
                    spacing: 40

                    TechnicalButton {
                        objectName: "newMediaCancel"
                        width: 200
                        text: qsTr("Cancel") + tr.bind
                        onClicked: newMedia.close()
                    }
                    TechnicalButton {
                        objectName: "newMediaOk"
                        width: 200
                        enabled: browser.isFileSelected
                        text: qsTr("Ok") + tr.bind
                        onClicked: newMedia.accept()
                    }
                }
            }
        }

        // A media's preview: an image with its showing time, or a video played.
        ZTDialogBase {
            id: mediaPreview

            property QtObject media: null
            readonly property bool isImage: media !== null && media.type === PlaylistMedia.Image

            function back() {
                if (media && isImage && imageTime.value !== media.timeInSec) {
                    media.setTimeInSec(imageTime.value)
                    root.playlistSettings.isInitialState = false
                }
                close()
            }

            function remove() {
                if (media)
                    root.playlistSettings.removeMedia(media)
                close()
            }

            objectName: "mediaPreviewDialog"
            parent: page.dialogParent
            title: media ? media.name : ""
            width: parent ? Math.min(parent.width - 40, 900) : 900
            height: parent ? Math.min(parent.height - 40, 800) : 800
            onVisibleChanged: {
                if (visible && media) {
                    imageTime.initialValue = media.timeInSec
                    imageTime.reset()
                }
                if (!visible)
                    media = null
            }

            Column {
                anchors.fill: parent
                spacing: 10

                Item {
                    width: parent.width
                    height: parent.height - previewButtons.height - (imageTime.visible ? imageTime.height + 10 : 0) - 20

                    Image {
                        objectName: "previewImage"
                        anchors.fill: parent
                        visible: mediaPreview.isImage
                        fillMode: Image.PreserveAspectFit
                        asynchronous: true
                        source: !mediaPreview.isImage ? "" : mediaPreview.media.isValid
                                                                ? mediaPreview.media.source
                                                                : "qrc:/Zt/ServiceMenu/images/icon_image_not_found.png"
                    }
                    Loader {
                        objectName: "previewPlayer"
                        anchors.fill: parent
                        active: mediaPreview.visible && mediaPreview.media !== null && !mediaPreview.isImage
                                && mediaPreview.media.isValid

                        sourceComponent: Item {
                            MediaPlayer {
                                id: player

                                source: mediaPreview.media ? mediaPreview.media.source : ""
                                autoPlay: true
                                loops: MediaPlayer.Infinite
                            }
                            VideoOutput {
                                anchors.fill: parent
                                source: player
                            }
                        }
                    }
                }
                TechnicalPickerWithKeypadRow {
                    id: imageTime

                    objectName: "previewDuration"
                    width: parent.width
                    visible: mediaPreview.isImage
                    label: qsTr("duration : ") + tr.bind
                    description: qsTr("change time image is show, in seconds") + tr.bind
                    min: 0
                    max: 60
                }
                Row {
                    id: previewButtons

                    anchors.horizontalCenter: parent.horizontalCenter
                    height: 70
                    spacing: 40

                    TechnicalButton {
                        objectName: "previewBack"
                        width: 200
                        text: (mediaPreview.isImage ? qsTr("Back") : qsTr("Cancel")) + tr.bind
                        onClicked: mediaPreview.isImage ? mediaPreview.back() : mediaPreview.close()
                    }
                    TechnicalButton {
                        objectName: "previewRemove"
                        width: 200
                        text: qsTr("Remove") + tr.bind
                        onClicked: mediaPreview.remove()
                    }
                }
            }
        }
    }
}
