import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "Components"

// What the customer screen shows besides the products: backlight, counters, prices, time, screen saver and
// playlists, nutritional information, the footer logo and the prices of the payment devices.
ConfigurationView {
    id: root

    readonly property var machineSettings: currentConfig ? currentConfig.machineSettings : null
    readonly property var paymentSettings: currentConfig ? currentConfig.paymentSettings : null
    readonly property var screenSaver: generalSettings ? generalSettings.screenSaverSettings : null
    readonly property var priceVisibility: generalSettings ? generalSettings.priceUIVisibilitySettings : null
    readonly property var customization: typeof guiCustomization !== "undefined" ? guiCustomization : null
    readonly property bool tossani: typeof machine !== "undefined" && machine !== null && machine.isTossani === true

    objectName: "displaySettingView"
    action: MenuItem.ActionDisplayParameters
    title: qsTr("Display General Settings") + tr.bind
    subtitle: qsTr("Screen Saver, Informations on screen") + tr.bind
    pageHeight: contentItem ? contentItem.implicitHeight : 0

    content: TechnicalPageContent {
        id: page

        // The logo chosen in the file dialog, stored on save.
        property string pendingLogo: ""
        readonly property bool logoModified: root.customization !== null
                                             && pendingLogo !== root.customization.logoTossaniFooterSource
        readonly property var checkRows: [showCounters, showPrices, showTime, screenSaverEnable, showNutritional,
            showRecipeNutritional, showFooterLogo, selectPrices, showCoin, showCashless1, showCashless2,
            updatePriceList, filtersButton]
        readonly property var valueRows: [backlight, contrast, screenSaverDelay, exitMenuTimeout]
        readonly property var comboRows: [cashless1PriceList, cashless2PriceList, productNameMode]
        // The price lists a device may default to: all but the last entry ("All Price list").
        readonly property var priceLists: {
            void tr.bind
            var lists = root.paymentSettings ? root.paymentSettings.priceListModel() : []
            return lists.slice(0, Math.max(0, lists.length - 1))
        }
        readonly property var nameModes: [
            { "text": qsTr("Unique name") + tr.bind, "value": GeneralSettings.UniqueName },
            { "text": qsTr("Translated name") + tr.bind, "value": GeneralSettings.TranslatedName }
        ]

        function anyModified(rows) {
            for (var i = 0; i < rows.length; ++i) {
                if (rows[i].modified)
                    return true
            }
            return false
        }

        function nameModeText(mode) {
            for (var i = 0; i < nameModes.length; ++i) {
                if (nameModes[i].value === mode)
                    return nameModes[i].text
            }
            return ""
        }

        function init() {
            var general = root.generalSettings
            if (!general)
                return
            var machineSettings = root.machineSettings
            var payment = root.paymentSettings
            backlight.initialValue = machineSettings.displayBacklight
            contrast.initialValue = machineSettings.displayContrast
            showCounters.initialValue = general.showCountersPowerOn
            showPrices.initialValue = general.showBeveragesPrice
            showTime.initialValue = general.showTime
            screenSaverEnable.initialValue = root.screenSaver.enable
            screenSaverDelay.initialValue = root.screenSaver.time
            screenSaverPlaylist.initialPlaylistId = root.screenSaver.playlistId
            homePagePlaylist.initialPlaylistId = general.homePagePlaylistId
            showNutritional.initialValue = general.showNutritionalInfo
            showRecipeNutritional.initialValue = general.showRecipeNutritionalInfo
            showFooterLogo.initialValue = general.showTossaniFooterLogo
            selectPrices.initialValue = root.priceVisibility.selectPricesOnUI
            showCoin.initialValue = root.priceVisibility.showCoinOnUI
            showCashless1.initialValue = root.priceVisibility.showCashless1OnUI
            showCashless2.initialValue = root.priceVisibility.showCashless2OnUI
            cashless1PriceList.initialValue = priceLists[payment.cashlessDefaultPriceList] || ""
            cashless2PriceList.initialValue = priceLists[payment.cashless2DefaultPriceList] || ""
            updatePriceList.initialValue = payment.cashlessUpdatePriceList
            productNameMode.initialValue = nameModeText(general.productNameMode)
            exitMenuTimeout.initialValue = general.exitMenuTimerTimeout
            filtersButton.initialValue = general.tossaniFiltersButtonDisplayed
            pendingLogo = root.customization ? root.customization.logoTossaniFooterSource : ""
            for (var rows of [checkRows, valueRows, comboRows])
                for (var i = 0; i < rows.length; ++i)
                    rows[i].reset()
            screenSaverPlaylist.reset()
            homePagePlaylist.reset()
        }

        function storeGeneral(general) {
            general.showCountersPowerOn = showCounters.checked
            general.showBeveragesPrice = showPrices.checked
            general.showTime = showTime.checked
            root.screenSaver.enable = screenSaverEnable.checked
            root.screenSaver.time = screenSaverDelay.value
            general.showNutritionalInfo = showNutritional.checked
            general.showRecipeNutritionalInfo = showRecipeNutritional.checked
            general.showTossaniFooterLogo = showFooterLogo.checked
            root.priceVisibility.selectPricesOnUI = selectPrices.checked
            root.priceVisibility.showCoinOnUI = showCoin.checked
            root.priceVisibility.showCashless1OnUI = showCashless1.checked
            root.priceVisibility.showCashless2OnUI = showCashless2.checked
            if (productNameMode.currentModelItem)
                general.productNameMode = productNameMode.currentModelItem.value
            general.tossaniFiltersButtonDisplayed = filtersButton.checked
        }

        function saveAll() {
            var general = root.generalSettings
            var saved = true
            logger.qmlEventLogParameter(qsTr("Save Show Counter Power On and Beverages Price Display setting ")
                                        + tr.bind)
            if (homePagePlaylist.playlistId !== homePagePlaylist.initialPlaylistId) {
                general.updatePlaylistType(homePagePlaylist.initialPlaylistId, homePagePlaylist.playlistId,
                                           VideoPlaylist.HomePage)
                general.homePagePlaylistId = homePagePlaylist.playlistId
            }
            if (screenSaverPlaylist.playlistId !== screenSaverPlaylist.initialPlaylistId) {
                general.updatePlaylistType(screenSaverPlaylist.initialPlaylistId, screenSaverPlaylist.playlistId,
                                           VideoPlaylist.Screensaver)
                root.screenSaver.playlistId = screenSaverPlaylist.playlistId
            }
            if (typeof playlistController !== "undefined" && playlistController)
                playlistController.clearActualPlayslist()
            saved = general.playlistSettings.save() && saved
            storeGeneral(general)
            general.exitMenuTimerTimeout = exitMenuTimeout.value
            guiManager.setServiceMenuInactivityTimeout()
            saved = root.currentConfig.saveGeneralSettings() && saved
            root.machineSettings.displayBacklight = backlight.value
            root.machineSettings.displayContrast = contrast.value
            // A bright screen goes with the door light.
            if (backlight.value > 50) {
                root.machineSettings.lightsSettings.doorLightSetting = true
                saved = root.currentConfig.saveLightsSettings() && saved
            }
            saved = root.currentConfig.saveMachineSettings() && saved
            if (logoModified) {
                root.customization.logoTossaniFooterSource = pendingLogo
                saved = root.customization.save() && saved
            }
            // Storing the payment settings applies them all to the payment devices again: only for a change.
            if (cashless1PriceList.modified || cashless2PriceList.modified || updatePriceList.modified) {
                var payment = root.paymentSettings
                if (cashless1PriceList.currentIndex >= 0)
                    payment.cashlessDefaultPriceList = cashless1PriceList.currentIndex
                if (cashless2PriceList.currentIndex >= 0)
                    payment.cashless2DefaultPriceList = cashless2PriceList.currentIndex
                payment.cashlessUpdatePriceList = updatePriceList.checked
                saved = root.currentConfig.savePaymentSettings() && saved
            }
            return saved
        }

        modified: anyModified(checkRows) || anyModified(valueRows) || anyModified(comboRows)
                  || screenSaverPlaylist.modified || homePagePlaylist.modified || logoModified

        onPageShown: init()
        onPageCompleted: init()
        onSave: {
            if (!root.generalSettings) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            if (!saveAll()) {
                // The settings read back what is stored; the rows keep the edit for another try or a discard.
                root.currentConfig.loadGeneralSettings()
                root.currentConfig.loadMachineSettings()
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            guiManager.displayToast(qsTr("Modifications saved") + tr.bind)
            init()
        }
        onDiscard: {
            guiManager.displayToast(qsTr("Modifications discarded") + tr.bind)
            init()
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Text {
                objectName: "settingsHeading"
                text: qsTr("Settings :") + tr.bind
                font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.title1FontPixelSize : 30
                color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
            }
            TechnicalPickerWithKeypadRow {
                id: backlight

                objectName: "backlight"
                width: parent.width
                visible: guiSettings.displaySettings.brightnessAdjustment !== 0
                label: qsTr("BackLight") + tr.bind
                description: qsTr("change backlight value") + tr.bind
                min: 10
                max: 100
            }
            TechnicalPickerWithKeypadRow {
                id: contrast

                objectName: "contrast"
                width: parent.width
                visible: guiSettings.displaySettings.contrastAdjustment !== 0
                label: qsTr("Contrast") + tr.bind
                description: qsTr("change contrast value") + tr.bind
                min: 10
                max: 100
            }
            TechnicalCheckBoxRow {
                id: showCounters

                objectName: "showCountersPowerOn"
                width: parent.width
                label: qsTr("Enable show counter at power on") + tr.bind
                description: qsTr("Enable show total counter at power on") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: showPrices

                objectName: "showBeveragesPrice"
                width: parent.width
                label: qsTr("Beverages price and credit display") + tr.bind
                description: qsTr("Enable/disable beverages price and credit display") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: showTime

                objectName: "showTime"
                width: parent.width
                label: qsTr("Show date time") + tr.bind
                description: qsTr("Enable/disable date time in UI") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: screenSaverEnable

                objectName: "screenSaverEnable"
                width: parent.width
                visible: guiSettings.hasDisableScreenSaverOption
                label: qsTr("Enable screen saver") + tr.bind
                description: qsTr("Enable screen saver") + tr.bind
            }
            TechnicalPickerWithKeypadRow {
                id: screenSaverDelay

                objectName: "screenSaverDelay"
                width: parent.width
                visible: screenSaverEnable.checked
                label: qsTr("Screen saver delay (min)") + tr.bind
                description: qsTr("The minutes after the machine goes in screen saver") + tr.bind
                min: 1
                max: 100
            }
            TechnicalPlaylistsCombobox {
                id: screenSaverPlaylist

                objectName: "screenSaverPlaylist"
                width: parent.width
                visible: screenSaverEnable.checked
                currentConfig: root.currentConfig
                label: qsTr("Screen saver Playlist") + tr.bind
                description: qsTr("Set playlist to show during screen saver") + tr.bind
                dialogTitle: qsTr("Choose playlist") + tr.bind
            }
            TechnicalPlaylistsCombobox {
                id: homePagePlaylist

                objectName: "homePagePlaylist"
                width: parent.width
                visible: isModelTamber
                currentConfig: root.currentConfig
                label: qsTr("Home page Playlist") + tr.bind
                description: qsTr("Set playlist to show in home page") + tr.bind
                dialogTitle: qsTr("Choose playlist") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: showNutritional

                objectName: "showNutritionalInfo"
                width: parent.width
                label: qsTr("Show nutritional information") + tr.bind
                description: qsTr("Enable/disable nutritional information in UI") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: showRecipeNutritional

                objectName: "showRecipeNutritionalInfo"
                width: parent.width
                label: qsTr("Show recipe nutritional information") + tr.bind
                description: qsTr("Enable/disable recipe nutritional information in UI") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: showFooterLogo

                objectName: "showFooterLogo"
                width: parent.width
                visible: root.tossani
                label: qsTr("Show footer logo") + tr.bind
                description: qsTr("Enable/disable footer logo in UI") + tr.bind
            }
            TechnicalImageButtonRow {
                id: footerLogo

                objectName: "footerLogo"
                width: parent.width
                visible: showFooterLogo.checked && root.tossani
                label: qsTr("Footer Logo") + "\n(" + qsTr("suggested:  %1x%2 pixels").arg(360).arg(50)
                       + (logoSize.status === Image.Ready
                          ? ", " + qsTr("current: %1x%2 pixels").arg(logoSize.sourceSize.width)
                            .arg(logoSize.sourceSize.height) : "") + ")" + tr.bind
                description: qsTr("Set footer logo of UI application") + tr.bind
                image: page.pendingLogo
                onClicked: logoDialog.show()

                Rectangle {
                    objectName: "footerLogoBackground"
                    anchors.fill: parent
                    z: -1
                    color: String(page.pendingLogo).slice(-1) === "/" ? "black" : "transparent"
                }
                Image {
                    id: logoSize

                    visible: false
                    source: page.pendingLogo
                }
            }
            TechnicalCheckBoxRow {
                id: selectPrices

                objectName: "selectPricesOnUI"
                width: parent.width
                visible: !isModelTamber && !root.tossani && root.priceVisibility !== null
                         && root.priceVisibility.available
                label: qsTr("Select the price to show on UI") + tr.bind
                description: qsTr("Enable/disable price on UI") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: showCoin

                objectName: "showCoinOnUI"
                width: parent.width
                visible: selectPrices.visible && selectPrices.checked
                label: qsTr("Show %1 on UI").arg(qsTr("coin")) + tr.bind
                description: qsTr("Enable/disable %1 on UI").arg(qsTr("coin")) + tr.bind
            }
            TechnicalCheckBoxRow {
                id: showCashless1

                objectName: "showCashless1OnUI"
                width: parent.width
                visible: showCoin.visible
                label: qsTr("Show %1 on UI").arg(qsTr("cashless1")) + tr.bind
                description: qsTr("Enable/disable %1 on UI").arg(qsTr("cashless1")) + tr.bind
            }
            TechnicalComboBoxWithDialogRow {
                id: cashless1PriceList

                objectName: "cashless1PriceList"
                width: parent.width
                visible: showCashless1.visible && showCashless1.checked
                label: qsTr("Cashless1 default price list") + tr.bind
                description: qsTr("Set default price list to be used with cashless1 device") + tr.bind
                dialogTitle: qsTr("Choose price list") + tr.bind
                model: page.priceLists
                Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog
                                                                                             : null
            }
            TechnicalCheckBoxRow {
                id: showCashless2

                objectName: "showCashless2OnUI"
                width: parent.width
                visible: showCoin.visible
                label: qsTr("Show %1 on UI").arg(qsTr("cashless2")) + tr.bind
                description: qsTr("Enable/disable %1 on UI").arg(qsTr("cashless2")) + tr.bind
            }
            TechnicalComboBoxWithDialogRow {
                id: cashless2PriceList

                objectName: "cashless2PriceList"
                width: parent.width
                visible: showCashless2.visible && showCashless2.checked
                label: qsTr("Cashless2 default price list") + tr.bind
                description: qsTr("Set default price list to be used with cashless2 device") + tr.bind
                dialogTitle: qsTr("Choose price list") + tr.bind
                model: page.priceLists
                Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog
                                                                                             : null
            }
            TechnicalCheckBoxRow {
                id: updatePriceList

                objectName: "cashlessUpdatePriceList"
                width: parent.width
                visible: showCoin.visible
                label: qsTr("Use cashless price list from key") + tr.bind
                description: qsTr("If checked uses price list from key, otherwise uses defualt price list") + tr.bind
            }
            TechnicalComboBoxWithDialogRow {
                id: productNameMode

                objectName: "productNameMode"
                width: parent.width
                label: qsTr("Products name display mode") + tr.bind
                description: qsTr("Choose the mode of products name displayed") + tr.bind
                dialogTitle: qsTr("Products name display mode") + tr.bind
                model: page.nameModes
                useModelDataText: true
                Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog
                                                                                             : null
            }
            TechnicalPickerWithKeypadRow {
                id: exitMenuTimeout

                objectName: "exitMenuTimeout"
                width: parent.width
                visible: guiSettings.hasABDoorSwitch
                label: qsTr("Exit menu' timeout (s)") + tr.bind
                description: qsTr("The seconds after the machine closes technical menu' if door switch is closed")
                             + tr.bind
                min: 45
                max: 600
                stepValue: 5
                initialValue: GeneralSettings.DefaultMenuTimerTimeout
            }
            TechnicalCheckBoxRow {
                id: filtersButton

                objectName: "tossaniFiltersButton"
                width: parent.width
                visible: gGuiEnv.isVeltaMiravelTossani() || gGuiEnv.isNewFenzoTossani()
                label: qsTr("Show filters access button") + tr.bind
                description: qsTr("Enable/disable filters access button display") + tr.bind
            }
        }

        ZTFileDialog {
            id: logoDialog

            objectName: "footerLogoDialog"
            parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : page
            title: qsTr("Choose an image for Tossani footer logo") + tr.bind
            nameFilters: typeof fileSystemUtility !== "undefined" && fileSystemUtility
                         ? fileSystemUtility.supportedImageFiles : []
            rootFolder: typeof ImagesFolderPath !== "undefined" ? ImagesFolderPath : ""
            isPathVisible: false
            isPathStringVisible: false
            onAccepted: page.pendingLogo = String(fileUrl)
        }
    }
}
