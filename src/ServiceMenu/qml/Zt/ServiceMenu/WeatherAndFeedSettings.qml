import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "Components"

// What scrolls over the customer screen (RSS feeds or fixed texts) and the web views with their tab labels and
// screen saver. Saved in a fixed order that stops at the first failing step.
ConfigurationView {
    id: root

    readonly property bool small: typeof appLayout !== "undefined" && appLayout !== null && appLayout.isSmall === true
    readonly property bool tamber: typeof isModelTamber !== "undefined" && isModelTamber === true
    readonly property var feeds: typeof newsFeed !== "undefined" ? newsFeed : null
    readonly property var weatherService: typeof weather !== "undefined" ? weather : null
    readonly property var webViews: generalSettings ? generalSettings.webViews : null
    readonly property var translations: configurationManager.hasConfigurationGroup
                                        ? configurationManager.configurationGroup.translationsManager : null

    objectName: "weatherAndFeedSettings"
    action: MenuItem.ActionTextFeed
    title: (small ? qsTr("Text") : tamber ? qsTr("Feeds / Texts") : qsTr("Feeds / WebPages / Texts")) + tr.bind
    subtitle: qsTr("RSS feeds, fixed texts and web views") + tr.bind
    pageHeight: contentItem ? contentItem.implicitHeight : 0

    content: TechnicalPageContent {
        id: page

        readonly property int currentLanguage: guiManager.currentLanguage ? guiManager.currentLanguage.language
                                                                          : Qt.locale().language
        readonly property string languageName: guiManager.currentLanguage ? guiManager.currentLanguage.name : ""
        readonly property var feedList: root.feeds ? root.feeds.feeds : []
        readonly property var feedUrls: root.feeds ? root.feeds.urls : []
        readonly property var urls: root.webViews ? root.webViews.listUrls : []
        readonly property var protocols: root.webViews ? root.webViews.getSupportedProtocols() : []
        readonly property var protocolNames: {
            var names = []
            for (var i = 0; i < protocols.length; ++i)
                names.push(protocolText(protocols[i]))
            return names
        }
        readonly property var tabRows: [tab1, tab2, tab3]
        readonly property var webChecks: [webEnabled, webDuringErogation, screenSaverEnabled]
        // Bumped by the services' own changes, so that the bindings over them are read again.
        property int feedsRevision: 0
        property bool webEdited: false
        property bool webReady: false
        readonly property bool feedsModified: {
            void feedsRevision
            return (root.feeds !== null && !root.feeds.isInitialState)
                    || (root.weatherService !== null && !root.weatherService.isInitialState)
        }
        readonly property bool webModified: webEnabled.modified || webDuringErogation.modified
                                            || screenSaverEnabled.modified || screenSaverUrl.modified || webEdited
        readonly property bool tabsModified: tab1.modified || tab2.modified || tab3.modified

        // The protocol's prefix, as the addresses name it.
        function protocolText(protocol) {
            return urls.length > 0 && urls[0] ? urls[0].protocolToString(protocol) : ""
        }

        function webTabName(index) {
            return "Web Tab " + index
        }

        function storedTabLabel(index) {
            var list = root.translations ? root.translations.webViewsTypedStrings : []
            for (var i = 0; i < list.length; ++i) {
                if (list[i] && list[i].originalString === webTabName(index)) {
                    var text = list[i].getTranslation(currentLanguage)
                    return text !== "" ? text : webTabName(index)
                }
            }
            return webTabName(index)
        }

        function resetWebControls() {
            webReady = false
            var views = root.webViews
            webEnabled.initialValue = views ? views.isEnabled : false
            webDuringErogation.initialValue = views ? views.isWebViewsErogationModuleVisible : false
            screenSaverEnabled.initialValue = views ? views.isScreenSaverEnabled : false
            screenSaverUrl.initialValue = views ? views.urlScreenSaver : ""
            for (var i = 0; i < webChecks.length; ++i)
                webChecks[i].reset()
            screenSaverUrl.reset()
            for (var j = 0; j < urlRows.count; ++j) {
                var row = urlRows.itemAt(j)
                if (row)
                    row.reset()
            }
            webEdited = false
            webReady = true
        }

        function resetFeedControls() {
            useRss.initialValue = root.feeds !== null && !root.feeds.isFixedFeed
            useRss.reset()
            rssDuringErogation.initialValue = root.feeds !== null && root.feeds.isRssFeedsErogationModuleVisible
            rssDuringErogation.reset()
            ownFeed.reset()
        }

        function init() {
            if (root.translations) {
                root.translations.addMissingStringFromConfiguration()
                root.translations.setSecondSearchLanguage(currentLanguage)
            }
            if (root.weatherService)
                root.weatherService.load()
            if (root.feeds)
                root.feeds.load()
            resetFeedControls()
            for (var i = 0; i < tabRows.length; ++i) {
                tabRows[i].initialValue = storedTabLabel(i + 1)
                tabRows[i].reset()
            }
            resetWebControls()
            ++feedsRevision
        }

        function checkWebEdited() {
            var edited = false
            for (var j = 0; j < urlRows.count; ++j) {
                var row = urlRows.itemAt(j)
                if (row && row.changed)
                    edited = true
            }
            webEdited = edited
        }

        function fail(text) {
            guiManager.displayToast(text)
            ++feedsRevision
            return false
        }

        function saveAll() {
            if (root.translations) {
                for (var i = 0; i < tabRows.length; ++i) {
                    if (tabRows[i].modified)
                        root.translations.addTranslation(webTabName(i + 1), TypedString.WebViewsNames,
                                                         currentLanguage, tabRows[i].textFieldText, true)
                }
                if (!root.translations.save())
                    return fail(qsTr("Failed to Save translations") + tr.bind)
            }
            if (root.feeds && !root.feeds.save())
                return fail(qsTr("Can't Save feeds parameters") + tr.bind)
            if (root.weatherService && !root.weatherService.save())
                return fail(qsTr("Can't Save weather parameters") + tr.bind)
            var views = root.webViews
            if (!views)
                return true
            views.isEnabled = webEnabled.checked
            views.isWebViewsErogationModuleVisible = webDuringErogation.checked
            views.isScreenSaverEnabled = screenSaverEnabled.checked
            if (screenSaverEnabled.checked && !views.isValidAddress(screenSaverUrl.textFieldText))
                return fail(qsTr("Screen saver url is not valid, please fix it to save.") + tr.bind)
            for (var j = 0; j < urlRows.count; ++j) {
                var row = urlRows.itemAt(j)
                if (row && row.changed && row.path !== ""
                        && !views.isValidAddress(protocolText(row.protocol) + row.path))
                    return fail(qsTr("Url paths are not valid, please fix them to save.") + tr.bind)
            }
            for (var k = 0; k < urlRows.count; ++k) {
                var edited = urlRows.itemAt(k)
                if (!edited || !edited.changed)
                    continue
                views.setUrlPath(k, edited.path)
                views.setUrlProtocol(k, edited.protocol)
            }
            views.urlScreenSaver = screenSaverUrl.textFieldText
            var reboot = false
            if (screenSaverEnabled.checked && typeof envVarStoreUi !== "undefined" && envVarStoreUi
                    && !envVarStoreUi.isEnvVarEnabled("QML_SCREENSAVER")) {
                if (!envVarStoreUi.setEnvVarEnabled("QML_SCREENSAVER", true) || !envVarStoreUi.saveChanges())
                    return fail(qsTr("Fail to change environment variable") + tr.bind)
                reboot = true
            }
            if (!views.save()) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                ++feedsRevision
                return false
            }
            configurationManager.textsFeedsSettingsChanged()
            guiManager.displayToast(qsTr("Saved%1").arg(reboot ? qsTr(", reboot is required") : "") + tr.bind)
            return true
        }

        modified: feedsModified || webModified || tabsModified

        onPageShown: init()
        onPageCompleted: init()
        onSave: {
            if (saveAll())
                init()
        }
        onDiscard: {
            if (root.translations)
                root.translations.discard()
            init()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        Connections {
            target: root.feeds
            ignoreUnknownSignals: true

            function onIsInitialStateChanged() { ++page.feedsRevision }
            function onFeedsChanged() { ++page.feedsRevision }
        }
        Connections {
            target: root.weatherService
            ignoreUnknownSignals: true

            function onIsInitialStateChanged() { ++page.feedsRevision }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Text {
                objectName: "feedHeading"
                text: (root.small ? qsTr("Text") : qsTr("Feed / Text")) + tr.bind
                font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.title1FontPixelSize : 30
                color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
            }
            TechnicalCheckBoxRow {
                id: useRss

                objectName: "useRss"
                width: parent.width
                label: qsTr("Use RSS Feed (requires internet connection)") + tr.bind
                onCheckedChangedByUser: root.feeds.isFixedFeed = !checked
            }
            Column {
                objectName: "rssSection"
                width: parent.width
                spacing: root.vSpacing
                visible: useRss.checked

                Text {
                    text: qsTr("Select the RSS Feeds to display") + tr.bind
                    font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                }
                Repeater {
                    model: 2

                    Row {
                        spacing: 10

                        ZTRadioButton {
                            objectName: "feedChoice" + index
                            text: qsTr("Feed %1: ").arg(index + 1) + tr.bind
                            checked: root.feeds !== null && root.feeds.currentUrlIndex === index
                            onClicked: root.feeds.currentUrlIndex = index
                        }
                        Text {
                            objectName: "feedAddress" + index
                            anchors.verticalCenter: parent.verticalCenter
                            width: page.width * 0.7
                            elide: Text.ElideRight
                            text: page.feedUrls.length > index ? page.feedUrls[index] : ""
                            font.pixelSize: typeof techStyle !== "undefined" && techStyle
                                            ? techStyle.body2FontPixelSize : 18
                        }
                    }
                }
                Row {
                    spacing: 10

                    ZTRadioButton {
                        objectName: "feedChoice2"
                        checked: root.feeds !== null && root.feeds.currentUrlIndex === 2
                        onClicked: root.feeds.currentUrlIndex = 2
                    }
                    ZTTextField {
                        id: ownFeed

                        objectName: "feedAddress2"
                        width: page.width * 0.7
                        height: 50
                        keyboardTitle: qsTr("Fixed Text") + tr.bind
                        initialValue: page.feedUrls.length > 2 ? page.feedUrls[2] : ""
                        onTextChangedByUser: root.feeds.setUrl(2, text)
                    }
                }
                TechnicalCheckBoxRow {
                    id: rssDuringErogation

                    objectName: "rssDuringErogation"
                    width: parent.width
                    visible: !root.tamber
                    label: qsTr("Enable RSS feed during erogation on all beverages") + tr.bind
                    onCheckedChangedByUser: root.feeds.isRssFeedsErogationModuleVisible = checked
                }
            }
            Column {
                objectName: "fixedTextSection"
                width: parent.width
                spacing: root.vSpacing
                visible: !useRss.checked

                Text {
                    text: qsTr("Fixed text(s) to show") + tr.bind
                    font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                }
                Repeater {
                    model: page.feedList

                    Row {
                        spacing: 10

                        ZTTextField {
                            objectName: "fixedText" + index
                            width: page.width - 80
                            height: 50
                            keyboardTitle: qsTr("TEXT to show") + tr.bind
                            initialValue: modelData ? modelData.title : ""
                            onTextChangedByUser: modelData.title = text
                        }
                        ZTImageButton {
                            objectName: "removeFixedText" + index
                            width: 50
                            height: 50
                            source: "qrc:/com/zt/beverageseditor/gfx/deleteBlueIcon.png"
                            onClicked: root.feeds.removeFixedFeed(modelData)
                        }
                    }
                }
                TechnicalButton {
                    objectName: "addFixedText"
                    visible: page.feedList.length < 20
                    text: qsTr("Add new Text") + tr.bind
                    onClicked: root.feeds.addFixedFeed()
                }
            }
            Column {
                objectName: "webSection"
                width: parent.width
                spacing: root.vSpacing
                visible: guiSettings.hasWebPagesSupport

                Text {
                    text: (root.small ? qsTr("Web") : qsTr("Web views")) + tr.bind
                    font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.title1FontPixelSize
                                                                                  : 30
                    color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
                }
                TechnicalCheckBoxRow {
                    id: webEnabled

                    objectName: "webViewsEnabled"
                    width: parent.width
                    label: qsTr("Enable web views (requires internet connection)") + tr.bind
                }
                Text {
                    text: qsTr("Define web views to show") + tr.bind
                    font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                }
                Repeater {
                    id: urlRows

                    model: page.urls

                    Column {
                        // The edited values, written on save.
                        property int protocol: modelData ? modelData.protocol : 0
                        property string path: modelData ? modelData.path : ""
                        readonly property bool changed: modelData !== null
                                                        && (protocol !== modelData.protocol || path !== modelData.path)

                        function reset() {
                            protocol = Qt.binding(function() { return modelData ? modelData.protocol : 0 })
                            path = Qt.binding(function() { return modelData ? modelData.path : "" })
                            pathField.initialValue = path
                            pathField.reset()
                            protocolChoice.reset()
                        }

                        objectName: "webUrl" + index
                        width: parent.width
                        onChangedChanged: page.checkWebEdited()

                        TechnicalComboBoxWithDialogRow {
                            id: protocolChoice

                            objectName: "webUrlProtocol" + index
                            width: parent.width
                            label: qsTr("Url %1: ").arg(index + 1) + tr.bind
                            dialogTitle: qsTr("Select protocol for the url") + tr.bind
                            model: page.protocolNames
                            initialValue: modelData ? modelData.protocolToString(modelData.protocol) : ""
                            onSelectionChangedByUser: parent.protocol = page.protocols[index]
                            Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined"
                                                   ? globalStringListDialog : null
                        }
                        Row {
                            spacing: 10

                            ZTTextField {
                                id: pathField

                                objectName: "webUrlPath" + index
                                width: page.width - 80
                                height: 50
                                keyboardTitle: qsTr("Web view url") + tr.bind
                                initialValue: modelData ? modelData.path : ""
                                onTextChangedByUser: parent.parent.path = text
                            }
                            ZTImageButton {
                                objectName: "webUrlClear" + index
                                width: 50
                                height: 50
                                source: "qrc:/com/zt/beverageseditor/gfx/deleteBlueIcon.png"
                                onClicked: {
                                    pathField.text = ""
                                    parent.parent.path = ""
                                }
                            }
                        }
                    }
                }
                TechnicalTextFieldRow {
                    id: tab1

                    objectName: "webTab1"
                    width: parent.width
                    label: qsTr("Web tab 1 name") + " (" + page.languageName + ")" + tr.bind
                    description: qsTr("Web tab label, as displayed in web view screen") + tr.bind
                    keyboardTitle: label
                }
                TechnicalTextFieldRow {
                    id: tab2

                    objectName: "webTab2"
                    width: parent.width
                    label: qsTr("Web tab 2 name") + " (" + page.languageName + ")" + tr.bind
                    description: qsTr("Web tab label, as displayed in web view screen") + tr.bind
                    keyboardTitle: label
                }
                TechnicalTextFieldRow {
                    id: tab3

                    objectName: "webTab3"
                    width: parent.width
                    label: qsTr("Web tab 3 name") + " (" + page.languageName + ")" + tr.bind
                    description: qsTr("Web tab label, as displayed in web view screen") + tr.bind
                    keyboardTitle: label
                }
                TechnicalCheckBoxRow {
                    id: webDuringErogation

                    objectName: "webViewsDuringErogation"
                    width: parent.width
                    label: qsTr("Enable web views during erogation on all beverages") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: screenSaverEnabled

                    objectName: "webScreenSaverEnabled"
                    width: parent.width
                    label: qsTr("Enable web view screensaver (requires internet connection)") + tr.bind
                }
                TechnicalTextFieldRow {
                    id: screenSaverUrl

                    objectName: "webScreenSaverUrl"
                    width: parent.width
                    visible: screenSaverEnabled.checked
                    label: qsTr("Url: ") + tr.bind
                    keyboardTitle: qsTr("Web view url") + tr.bind
                }
            }
        }
    }
}
