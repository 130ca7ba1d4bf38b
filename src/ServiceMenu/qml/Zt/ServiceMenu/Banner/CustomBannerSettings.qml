import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../Components"

// The custom banners of the configuration, one tab per banner: their entities (an image with text fields over
// it) and the text fields' look. Changes are tracked while the page shows; Save stores every banner.
ConfigurationView {
    id: root

    readonly property var bannerManager: generalSettings ? generalSettings.bannerManager : null

    objectName: "customBannerSettings"
    action: MenuItem.ActionCustomBannerSettings
    title: qsTr("Custom Banner Settings") + tr.bind
    subtitle: qsTr("Images and texts of the banners") + tr.bind
    hidden: !(typeof guiSettings !== "undefined" && guiSettings !== null && guiSettings.hasCustomBannerSupport === true)
    pageHeight: contentItem ? contentItem.implicitHeight : 0

    content: TechnicalPageContent {
        id: page

        readonly property var models: root.bannerManager ? root.bannerManager.models : []
        property int currentTab: 0
        readonly property QtObject currentModel: currentTab >= 0 && currentTab < models.length ? models[currentTab]
                                                                                            : null
        property QtObject selectedEntity: null
        // What the image dialog's choice goes to: a new entity, or the selected entity's image.
        property bool changingImage: false

        function track(on) {
            if (root.bannerManager)
                root.bannerManager.modificationTracking = on
            if (!on) {
                selectedEntity = null
                imageDialog.close()
            }
        }

        function chooseImage(change) {
            changingImage = change
            imageDialog.show()
        }

        // A banner never stored that holds no entity counts as unmodified: it has nothing to save, and a
        // discard cannot make it stored.
        modified: {
            var manager = root.bannerManager
            if (!manager || !manager.modificationTracking || !manager.modified)
                return false
            for (var i = 0; i < models.length; ++i) {
                var model = models[i]
                if (model && model.modified && (!model.newObject || model.entities.length > 0))
                    return true
            }
            return false
        }

        onPageShown: track(true)
        onPageCompleted: track(visible)
        onPageHidden: track(false)
        onPageDestruction: track(false)
        onSave: {
            var saved = root.bannerManager !== null && root.bannerManager.saveAll()
            if (saved)
                logger.qmlEventLogParameter(qsTr("Custom banners saved") + tr.bind)
            guiManager.serviceMenuModule.displaySaveToast(saved)
        }
        onDiscard: {
            selectedEntity = null
            if (root.bannerManager)
                root.bannerManager.discardAll()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Row {
                width: parent.width
                height: 60

                Repeater {
                    id: tabs

                    model: page.models

                    ZTTab {
                        objectName: "bannerTab" + index
                        width: parent.width / Math.max(1, tabs.count)
                        height: parent.height
                        text: modelData ? modelData.translatedConfigurationName + tr.bind : ""
                        active: index === page.currentTab
                        onClicked: {
                            page.selectedEntity = null
                            page.currentTab = index
                        }
                    }
                }
            }
            Repeater {
                model: page.currentModel ? page.currentModel.entities : []

                BannerEntityView {
                    objectName: "bannerEntity" + index
                    width: page.width
                    entity: modelData
                    model: page.currentModel
                    selected: modelData === page.selectedEntity
                    onSelectRequested: page.selectedEntity = modelData
                    onChangeImageRequested: page.chooseImage(true)
                }
            }
            TechnicalButton {
                objectName: "bannerAddEntity"
                visible: page.currentModel !== null
                text: qsTr("Add new Banner entity") + tr.bind
                onClicked: page.chooseImage(false)
            }
        }

        ZTFileDialog {
            id: imageDialog

            objectName: "bannerImageDialog"
            parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : page
            title: qsTr("Choose an image for the Banner") + tr.bind
            nameFilters: typeof fileSystemUtility !== "undefined" && fileSystemUtility
                         ? fileSystemUtility.supportedImageFiles : []
            rootFolder: typeof ImagesFolderPath !== "undefined" ? ImagesFolderPath : ""
            isPathVisible: false
            isPathStringVisible: false
            onAccepted: {
                if (page.changingImage && page.selectedEntity)
                    page.selectedEntity.image = fileUrl
                else if (page.currentModel)
                    page.currentModel.newEntity(fileUrl)
            }
        }
    }
}
