import QtQuick 2.15
import com.zt 1.0
import "Components"

// The accessibility display mode: whether customers may switch to it, whether the machine starts in it, its
// playlist and how the playlists behave while a beverage is dispensed.
ConfigurationView {
    id: root

    readonly property var modes: generalSettings ? generalSettings.displayDisabledModes : null
    readonly property var playlistSettings: generalSettings ? generalSettings.playlistSettings : null

    objectName: "displayDisabledModes"
    action: MenuItem.ActionDisplayDisabledModes
    title: qsTr("Disability Mode") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_gui.png"

    content: TechnicalPageContent {
        id: page

        function init() {
            if (!root.modes)
                return
            allowed.initialValue = root.modes.disabilityUIAllowed
            isDefault.initialValue = root.modes.disabilityUIIsDefault
            allowed.reset()
            isDefault.reset()
            playlist.initialPlaylistId = root.generalSettings.disabledModePlaylistId
            playlist.reset()
            managementOption.initialValue
                    = root.playlistSettings.managementOptionToString(root.playlistSettings.managementOption)
            managementOption.reset()
        }

        modified: allowed.modified || isDefault.modified || playlist.modified || managementOption.modified

        onPageShown: init()
        onPageCompleted: init()
        onSave: {
            var general = root.generalSettings
            if (!general) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            root.modes.disabilityUIAllowed = allowed.checked
            root.modes.disabilityUIIsDefault = isDefault.checked
            general.updatePlaylistType(playlist.initialPlaylistId, playlist.playlistId, VideoPlaylist.DisabilityUI)
            general.disabledModePlaylistId = playlist.playlistId
            if (managementOption.currentModelItem)
                root.playlistSettings.managementOption = managementOption.currentModelItem.value
            var saved = root.playlistSettings.save()
            saved = root.currentConfig.saveGeneralSettings() && saved
            if (saved)
                guiManager.displayToast(qsTr("Modifications saved") + tr.bind)
            else
                guiManager.serviceMenuModule.displaySaveToast(false)
            init()
        }
        onDiscard: {
            guiManager.displayToast(qsTr("Modifications discarded") + tr.bind)
            init()
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: allowed

                objectName: "disabilityAllowed"
                width: parent.width
                label: qsTr("Disabled Mode") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: isDefault

                objectName: "disabilityIsDefault"
                width: parent.width
                label: qsTr("Disability mode start as default") + tr.bind
            }
            TechnicalPlaylistsCombobox {
                id: playlist

                objectName: "disabledPlaylist"
                width: parent.width
                currentConfig: root.currentConfig
                label: qsTr("Disabled Playlist") + tr.bind
                description: qsTr("Set playlist to show in disabled ui") + tr.bind
                dialogTitle: qsTr("Choose playlist") + tr.bind
            }
            TechnicalComboBoxWithDialogRow {
                id: managementOption

                objectName: "playlistManagementOption"
                width: parent.width
                label: qsTr("Playlist management option:") + tr.bind
                dialogTitle: qsTr("Playlist Management Option") + tr.bind
                model: root.playlistSettings ? root.playlistSettings.managementOptionsModel : []
                useModelDataText: true
                Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog
                                                                                             : null
            }
        }
    }
}
