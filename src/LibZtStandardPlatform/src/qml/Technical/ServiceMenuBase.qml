import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import Zt.ServiceMenu 1.0
import ".."
import "../Dialogs"

// The frame of the technician menu: the menu tree with the loaded definition, the navigation column (search,
// history, back, the entries), the header (machine status bar, logged user, language), the page title with its
// favourite star, the content area with the save and discard footer, the log-in on opening and the fast actions
// on leaving. The frames lay these parts out; the pages reach technicalWaitPopUp, failedDialog, fastActionDialog
// and searchKeyboard by their ids.
Item {
    id: serviceMenuBase

    // True for the full menu; false when the technician-menu component embeds one piece of content.
    property bool isStaticMenu: true
    property int rootIndex: MenuItem.ActionRoot
    property bool passwordIsFromMenu: false
    property bool menuNavigationMode: false
    property bool showItemHierarchy: true
    property bool leftLayoutSwipeEnabled: false
    property bool isCanisterFilled: false

    // The navigation column lies over the page (shown in navigation mode) instead of beside it.
    property bool leftLayoutOverlay: false
    property real leftLayoutWidth: 400
    property real headerHeight: 60
    // The side margins of the page area.
    property real pageLeftMargin: 10
    property real pageRightMargin: 10
    // Where the frame places the definition's pages (its content area), this item when none.
    property Item pageArea: null

    property alias header: headerArea
    property alias headerChildren: headerArea.data
    property alias contentComponent: contentLoader.sourceComponent
    property alias leftLayoutItem: leftLayout
    property alias leftLayoutItemShown: leftLayout.shown
    property alias leftLayoutItemAnimate: leftLayout.animate
    property alias leftLayoutChildren: leftLayoutExtra.data
    property alias buttonsBarVisible: buttonsRow.visible
    property alias historyVisible: historyRow.visible
    property alias searchVisible: searchRow.visible
    property alias searchItem: searchRow
    property alias servicemenuButtons: buttonsRow
    property alias servicemenuItems: entriesView
    property alias backButtonVisibility: backButton.visible
    property alias rightLayoutItem: rightLayout
    property alias rightLayoutChildren: rightLayoutExtra.data
    property alias titleLayoutHeight: titleArea.height
    property alias titleButtons: titleButtonsRow.data
    property alias buttonsLayoutHeight: buttonsRow.height
    property alias searchKeyBoardHeight: searchKeyboard.height
    property alias searchTextItem: searchInput
    property alias serviceMenuTree: serviceMenuTree
    property alias forceAllMenuVisible: serviceMenuTree.isAllItemVisible
    property alias menuComponent: menuLoader.sourceComponent
    property alias menuSource: menuLoader.source
    property alias menuLoader: menuLoader
    property alias contentFlickable: contentFlickable
    property alias saveDiscardButtons: saveDiscard
    property alias favoriteStar: favoriteStar
    property alias languageSelector: languageSelector
    property alias doorSimulator: doorSimulator
    property alias fastActionDialog: fastActionDialog
    property alias technicalWaitPopUp: technicalWaitPopUp
    property alias failedDialog: failedDialog
    property alias searchKeyboard: searchKeyboard

    readonly property bool hasConfiguration: configurationManager !== null && configurationManager.hasConfiguration
    readonly property QtObject layout: typeof appLayout !== "undefined" ? appLayout : null
    readonly property bool smallLayout: layout !== null && layout.isSmall === true
    readonly property bool verticalLayout: layout !== null && layout.isVertical === true
    readonly property QtObject currentItem: serviceMenuTree.currentItem
    readonly property QtObject currentPage: serviceMenuTree.currentPage
    readonly property bool doorOpened: machine !== null && machine.doorOpened
    readonly property bool pageLockActive: (currentPage !== null && currentPage.pageLock.active)
                                           || serviceMenuTree.isLockedOnCurrentPage
    readonly property string userName: (serviceMenuTree.currentUser ? serviceMenuTree.currentUser.translatedName
                                                                    : qsTr("No User Logged")) + tr.bind
    readonly property bool doorSimulatorShown: isSimulateActuatorBoard && (!isWindows || isDebugMode)

    signal exit()
    signal discard()
    signal entered()

    function toast(text) {
        guiManager.displayToast(text)
    }

    // Prepares the menu each time it opens.
    function init(isFromUserUi) {
        entered()
        if (!hasConfiguration) {
            forceConfigurationSelectionOpeningMenu()
            return
        }
        clearSearch()
        serviceMenuTree.clearHistory()
        serviceMenuTree.goToWithAction(rootIndex)
        if (isStaticMenu && isBoardPlatform && isFromUserUi)
            showEntryWarnings()
    }

    // The warnings of a visit from the customer screen, each only while no confirmation is open yet.
    function showEntryWarnings() {
        if (machine.isMaintenanceNecessary())
            warn(qsTr("Maintenance"), qsTr("You must do a maintenance for this machine"))
        if (machine.isTossaniMaintenanceNecessary())
            warn(qsTr("Maintenance"), qsTr("You must replace Tossani Brewer filter on this machine"))
        if (machine.isRinseNecessary())
            warn(qsTr("Warning Rinse"), qsTr("You must do a rinse for this machine"))
        var regulation = machine.grinderRegulation
        if (regulation && (regulation.regulationFailure1 || regulation.regulationFailure2))
            warn(qsTr("Warning Grinder"), qsTr("Automatic Grinder Regulation disabled after failure"))
    }

    function warn(title, text) {
        if (globalConfirmDialog.visible)
            return
        globalConfirmDialog.title = title
        globalConfirmDialog.text = text
        globalConfirmDialog.showCancelButton = false
        globalConfirmDialog.show()
    }

    // Toasts what is missing and answers whether it did.
    function askForConfigurationSelection() {
        if (!configurationManager.hasConfigurationGroup) {
            toast(qsTr("Please select a configuration group and a configuration"))
            return true
        }
        if (!configurationManager.hasConfiguration) {
            toast(qsTr("Please select a configuration"))
            return true
        }
        return false
    }

    function forceConfigurationSelectionOpeningMenu() {
        askForConfigurationSelection()
        serviceMenuTree.goToWithAction(MenuTree.ActionSelect)
    }

    // Opening of the full menu: the log-in its build and configuration ask for.
    function opened() {
        searchKeyboard.visible = false
        isCanisterFilled = false
        if (!hasConfiguration) {
            init(true)
        } else if (isDebugMode || !configurationManager.configuration.generalSettings.userAccessManagementEnabled) {
            serviceMenuTree.logWithUserId(TechnicalUser.Factory)
            init(true)
        } else if (isReleaseMode) {
            buttonsRow.showPasswordKeypad(false)
        }
        if (leftLayout.animate) {
            leftLayout.animate = false
            menuNavigationMode = false
            leftLayout.animate = true
        }
    }

    function closed() {
        releaseColumn()
        if (globalConfirmDialog.visible)
            globalConfirmDialog.close()
        if (globalKeypad.visible)
            globalKeypad.close()
    }

    function clearSearch() {
        searchInput.text = ""
        serviceMenuTree.searchText = ""
    }

    function goPrevious() {
        clearSearch()
        if (serviceMenuTree.previous !== "")
            serviceMenuTree.goPrevious()
    }

    function goNext() {
        clearSearch()
        if (serviceMenuTree.next !== "")
            serviceMenuTree.goNext()
    }

    // Back: an embedded menu is left; the full menu goes up one level when the page may be left.
    function goBack() {
        if (!isStaticMenu) {
            exit()
            return
        }
        machine.erogationManager.componentTest = false
        if (!serviceMenuTree.canExitCurrentPage())
            return
        var item = serviceMenuTree.currentItem
        var parentMenu = item ? item.parentMenu : null
        if (parentMenu && !parentMenu.isRoot() && parentMenu.hierarchyIndex !== "")
            serviceMenuTree.goToWithHierarchy(parentMenu.hierarchyIndex)
        else
            serviceMenuTree.goToWithAction(rootIndex)
    }

    // A touch on an entry of the navigation column.
    function entryClicked(entry) {
        if (!entry)
            return
        if (!entry.isFakeMenuNode && !entry.isAvailableToCurrentUser) {
            toast(qsTr("This menu is not accessible to your user profile"))
            return
        }
        if (!entry.availabilityCondition) {
            entry.availabilityError()
            return
        }
        serviceMenuTree.goToWithHierarchy(entry.hierarchyIndex)
    }

    function entryShown(entry) {
        return entry !== null && entry.visibleInMenu && entry.isAvailableToCurrentUser
    }

    function toggleFavorite() {
        var item = serviceMenuTree.currentItem
        if (!item || !item.canBeFavorite)
            return
        if (!item.isFavorite && serviceMenuTree.favoriteList.length >= serviceMenuTree.maxFavoriteCount) {
            toast(qsTr("Maximum favorite count reached, cannot add new favorite page"))
            return
        }
        item.isFavorite = !item.isFavorite
    }

    function selectLanguage(value) {
        guiManager.setCurrentLanguageFromId(value)
        serviceMenuTree.updateSearch()
    }

    // Leaves the technician menu: the canister status first when canisters were filled with the door closed.
    function leaveMenu() {
        if (!doorOpened && isCanisterFilled) {
            if (typeof draggableStatusBar !== "undefined" && draggableStatusBar
                    && typeof draggableStatusBar.show === "function")
                draggableStatusBar.show()
            isCanisterFilled = false
        }
        guiManager.serviceMenuModule.exit()
    }

    // The column dragged by the finger where swiping is enabled: it follows the finger from where it stood and,
    // let go, opens when more than half of it shows, else closes. Positions are the window's x.
    function startColumnDrag(windowX) {
        if (!leftLayoutSwipeEnabled || leftLayout.dragging)
            return
        leftLayout.dragStartX = leftLayout.x
        leftLayout.dragStartWindowX = windowX
        leftLayout.dragX = leftLayout.x
        leftLayout.following = true
        leftLayout.dragging = true
    }

    function dragColumnTo(windowX) {
        if (!leftLayout.dragging)
            return
        var x = leftLayout.dragStartX + windowX - leftLayout.dragStartWindowX
        leftLayout.dragX = Math.max(-leftLayout.width, Math.min(0, x))
    }

    function releaseColumn() {
        if (!leftLayout.dragging)
            return
        // The slide runs from where the finger left the column.
        if (leftLayout.width > 0)
            leftLayout.slide = 1 + leftLayout.dragX / leftLayout.width
        leftLayout.dragging = false
        leftLayout.following = false
        menuNavigationMode = leftLayout.dragX > -leftLayout.width / 2
        leftLayout.slide = Qt.binding(function() { return leftLayout.shown ? 1 : 0 })
    }

    // Page changes on small and vertical layouts leave navigation mode.
    function onPageChanged() {
        var item = serviceMenuTree.currentItem
        if (!item)
            return
        guiManager.serviceMenuModule.statusBarVisible = item.statusBarVisible
        if (!(smallLayout || verticalLayout) || !item.isMenuPage)
            return
        var rootPage = item.hierarchyIndex === "0"
        if (!rootPage || serviceMenuTree.previous === "" || !isStaticMenu)
            menuNavigationMode = false
    }

    clip: true

    onVisibleChanged: {
        if (visible) {
            if (isStaticMenu)
                opened()
        } else {
            closed()
        }
    }
    Component.onCompleted: {
        serviceMenuTree.maxFavoriteCount = smallLayout ? 12 : 28
        serviceMenuTree.goToWithAction(rootIndex)
        // Once the loader has set the frame up: a menu built by a page (the recipe editor's) is not the static
        // menu, whose opening asks for the profile password.
        Qt.callLater(function() {
            if (visible && isStaticMenu)
                opened()
        })
    }

    ServiceMenuTree {
        id: serviceMenuTree

        objectName: "serviceMenuTree"
        width: 0
        height: 0
        menuRoot: menuLoader.item
        onCurrentItemChanged: serviceMenuBase.onPageChanged()
        onMenuRootChanged: {
            if (menuRoot) {
                init()
                goToWithAction(serviceMenuBase.rootIndex)
            }
        }
    }

    Item {
        id: headerArea

        objectName: "serviceMenuHeader"
        width: parent.width
        height: serviceMenuBase.headerHeight

        Rectangle {
            anchors.fill: parent
            color: "#303840"
        }

        // Only while the menu shows: its pictures go with it.
        Loader {
            objectName: "serviceMenuStatusBarLoader"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            active: serviceMenuBase.visible && guiManager.serviceMenuModule.statusBarVisible
            sourceComponent: MachineStatusBar {
                objectName: "serviceMenuStatusBar"
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 20

            Text {
                objectName: "loggedUser"
                anchors.verticalCenter: parent.verticalCenter
                text: serviceMenuBase.userName
                color: "white"
                font.pixelSize: 20
            }

            ZTButton {
                id: languageSelector

                objectName: "languageSelector"
                height: Math.max(40, serviceMenuBase.headerHeight - 10)
                width: 120
                text: guiManager.currentLanguage ? guiManager.currentLanguage.name : ""
                iconSource: guiManager.currentLanguage ? guiManager.currentLanguage.sourceImg : ""
                checkable: true
            }
        }

        Column {
            objectName: "languageList"
            anchors.top: parent.bottom
            anchors.right: parent.right
            z: 1000
            visible: languageSelector.checked

            Repeater {
                model: guiManager.languages

                ZTButton {
                    objectName: "language_" + modelData.value
                    width: 200
                    text: modelData.name
                    iconSource: modelData.sourceImg
                    // The language change rebuilds this list: nothing may follow it here.
                    onClicked: {
                        languageSelector.checked = false
                        serviceMenuBase.selectLanguage(modelData.value)
                    }
                }
            }
        }
    }

    // The page side: title, content and footer, on the title's light ground (the pages' dark texts read on it).
    Rectangle {
        id: rightLayout

        objectName: "serviceMenuRightLayout"
        color: "#E6E6E6"
        anchors.top: headerArea.bottom
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: serviceMenuBase.leftLayoutOverlay ? parent.width : parent.width - leftLayout.width

        Rectangle {
            id: titleArea

            objectName: "serviceMenuTitle"
            width: parent.width
            height: 80
            color: "#E6E6E6"

            Column {
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.right: titleButtonsRow.left
                anchors.verticalCenter: parent.verticalCenter

                Text {
                    objectName: "pageTitle"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 26
                    text: {
                        var item = serviceMenuBase.currentItem
                        if (!item)
                            return ""
                        return item.contextTitle !== "" ? item.contextTitle : item.title
                    }
                }
                Text {
                    objectName: "pageDescription"
                    width: parent.width
                    elide: Text.ElideRight
                    font.pixelSize: 18
                    visible: text !== "" && serviceMenuBase.currentItem !== null
                             && serviceMenuBase.currentItem.contextTitle === ""
                    text: serviceMenuBase.currentItem ? serviceMenuBase.currentItem.description : ""
                }
            }

            Row {
                id: titleButtonsRow

                anchors.right: parent.right
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10

                ZTButton {
                    id: favoriteStar

                    objectName: "favoriteStar"
                    width: 60
                    height: 60
                    visible: serviceMenuBase.currentItem !== null && serviceMenuBase.currentItem.canBeFavorite
                    checked: serviceMenuBase.currentItem !== null && serviceMenuBase.currentItem.isFavorite
                    text: checked ? "\u2605" : "\u2606"
                    onClicked: serviceMenuBase.toggleFavorite()
                }
            }
        }

        ZTFlickable {
            id: contentFlickable

            objectName: "serviceMenuContent"
            anchors.top: titleArea.bottom
            anchors.bottom: saveDiscard.visible ? saveDiscard.top : parent.bottom
            width: parent.width
            clip: true
            contentWidth: width
            contentHeight: Math.max(height, serviceMenuBase.currentItem ? serviceMenuBase.currentItem.pageHeight : 0)
            interactive: contentHeight > height
            scrollbar.width: 10

            Item {
                id: technicalPageArea

                objectName: "technicalPageArea"
                x: serviceMenuBase.pageLeftMargin
                width: contentFlickable.width - serviceMenuBase.pageLeftMargin - serviceMenuBase.pageRightMargin
                       - (contentFlickable.interactive ? 10 : 0)
                height: contentFlickable.contentHeight

                Loader {
                    id: menuLoader

                    objectName: "serviceMenuDefinition"
                    anchors.fill: parent
                    onStatusChanged: {
                        if (status === Loader.Error)
                            console.error("ServiceMenuBase: the menu definition", source, "cannot be loaded")
                    }
                }

                Loader {
                    id: contentLoader

                    objectName: "serviceMenuEmbeddedContent"
                    anchors.fill: parent
                }
            }
        }

        SaveDiscardButtons {
            id: saveDiscard

            objectName: "saveDiscardButtons"
            anchors.bottom: parent.bottom
            width: parent.width
            visible: serviceMenuBase.currentPage !== null && serviceMenuBase.currentPage.saveDiscardVisible
            enabled: serviceMenuBase.currentPage !== null && serviceMenuBase.currentPage.pageModified
            saveButtonEnabled: serviceMenuBase.currentPage !== null && serviceMenuBase.currentPage.isSaveEnabled
            saveAsVisible: serviceMenuBase.currentPage !== null && serviceMenuBase.currentPage.isSaveAsVisible
            goBackVisible: serviceMenuBase.currentPage !== null && serviceMenuBase.currentPage.isGoBackVisible
            goBackEnabled: serviceMenuBase.currentPage !== null && serviceMenuBase.currentPage.isGoBackEnabled
            onSave: serviceMenuBase.currentPage.save()
            onDiscard: {
                serviceMenuBase.currentPage.discard()
                serviceMenuBase.discard()
            }
            onSaveAs: serviceMenuBase.currentPage.saveAs()
            onGoBack: serviceMenuBase.currentPage.goBack()
        }

        Item {
            id: rightLayoutExtra

            anchors.fill: parent
        }
    }

    // The navigation column.
    Rectangle {
        id: leftLayout

        property bool shown: !serviceMenuBase.leftLayoutOverlay || serviceMenuBase.menuNavigationMode
        property bool animate: true
        // While dragged the column stands where the finger put it.
        property bool dragging: false
        property bool following: false
        property real dragX: 0
        property real dragStartX: 0
        property real dragStartWindowX: 0
        readonly property bool canScrollUp: entriesView.contentY > entriesView.originY
        readonly property bool canScrollDown: entriesView.contentY + entriesView.height
                                              < entriesView.originY + entriesView.contentHeight - 1

        objectName: "navigationColumn"
        anchors.top: headerArea.bottom
        anchors.bottom: parent.bottom
        width: serviceMenuBase.leftLayoutWidth
        // How far the column is shown, 0 to 1: only showing and hiding slide. A width that arrives later (an
        // embedded frame laid out after its creation) moves a hidden column out at once, instead of sliding it
        // over the page while the page already takes touches.
        property real slide: shown ? 1 : 0
        x: dragging ? dragX : (slide - 1) * width
        color: "#3C4450"

        Behavior on slide {
            enabled: leftLayout.animate && !leftLayout.following
            NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
        }

        Column {
            id: navigationTop

            width: parent.width
            spacing: 5

            ServiceMenuButtonsRow {
                id: buttonsRow

                objectName: "serviceMenuButtonsRow"
                menuFrame: serviceMenuBase
                anchors.horizontalCenter: parent.horizontalCenter
            }

            Row {
                id: searchRow

                objectName: "searchRow"
                width: parent.width
                height: 60
                spacing: 5

                Rectangle {
                    width: parent.width - clearSearchButton.width - 5
                    height: parent.height
                    color: "white"
                    radius: 4

                    TextInput {
                        id: searchInput

                        objectName: "searchField"
                        anchors.fill: parent
                        anchors.margins: 10
                        verticalAlignment: TextInput.AlignVCenter
                        font.pixelSize: 22
                        clip: true
                        onTextChanged: serviceMenuTree.searchText = text
                        onActiveFocusChanged: {
                            if (activeFocus) {
                                if (isBoardPlatform)
                                    searchKeyboard.visible = true
                            } else {
                                serviceMenuBase.clearSearch()
                                searchKeyboard.visible = false
                            }
                        }
                    }

                    Text {
                        anchors.fill: searchInput
                        verticalAlignment: Text.AlignVCenter
                        visible: searchInput.text === ""
                        text: qsTr("Search") + tr.bind
                        color: "#A0A0A0"
                        font.pixelSize: 22
                    }
                }

                ZTButton {
                    id: clearSearchButton

                    objectName: "clearSearchButton"
                    width: 60
                    height: parent.height
                    text: "X"
                    onClicked: serviceMenuBase.clearSearch()
                }
            }

            Row {
                id: historyRow

                objectName: "historyRow"
                width: parent.width
                height: 60
                spacing: 5

                ZTButton {
                    objectName: "previousButton"
                    width: (parent.width - 10) / 3
                    height: parent.height
                    text: "<"
                    enabled: serviceMenuTree.previous !== ""
                    onClicked: serviceMenuBase.goPrevious()
                }
                ZTButton {
                    id: backButton

                    objectName: "backButton"
                    width: (parent.width - 10) / 3
                    height: parent.height
                    text: qsTr("Back") + tr.bind
                    onClicked: serviceMenuBase.goBack()
                }
                ZTButton {
                    objectName: "nextButton"
                    width: (parent.width - 10) / 3
                    height: parent.height
                    text: ">"
                    enabled: serviceMenuTree.next !== ""
                    onClicked: serviceMenuBase.goNext()
                }
            }
        }

        ListView {
            id: entriesView

            objectName: "navigationEntries"
            anchors.top: navigationTop.bottom
            anchors.topMargin: 5
            anchors.bottom: parent.bottom
            width: parent.width
            clip: true
            model: serviceMenuTree.menu
            // Hidden entries take no room at all (the menu holds every entry of the tree); a shown one is followed
            // by 2 of spacing.
            delegate: Item {
                readonly property QtObject entry: modelData
                readonly property bool shown: serviceMenuBase.entryShown(entry)

                width: entriesView.width
                height: shown ? entryButton.height + 2 : 0
                visible: shown

                ServiceMenuButton {
                    id: entryButton

                    objectName: "menuEntry_" + entry.hierarchyIndex
                    width: parent.width
                    // At least 70, higher where the subtitle and the hierarchy index need it.
                    height: Math.max(70, implicitHeight)
                    text: entry.title
                    subtitle: entry.subtitle
                    iconSource: entry.iconSource
                    checked: entry.selected
                    bottomLabel: serviceMenuBase.showItemHierarchy && entry.hierarchyIndex !== "0"
                                 ? entry.hierarchyIndex : ""
                    onClicked: serviceMenuBase.entryClicked(entry)
                }
            }
        }

        Rectangle {
            objectName: "navigationFadeTop"
            anchors.top: entriesView.top
            width: parent.width
            height: 30
            visible: leftLayout.canScrollUp
            gradient: Gradient {
                GradientStop { position: 0; color: "#FF3C4450" }
                GradientStop { position: 1; color: "#003C4450" }
            }
        }

        Rectangle {
            objectName: "navigationFadeBottom"
            anchors.bottom: entriesView.bottom
            width: parent.width
            height: 30
            visible: leftLayout.canScrollDown
            gradient: Gradient {
                GradientStop { position: 0; color: "#003C4450" }
                GradientStop { position: 1; color: "#FF3C4450" }
            }
        }

        Item {
            id: leftLayoutExtra

            anchors.fill: parent
        }
    }

    DoorStateSimulator {
        id: doorSimulator

        objectName: "serviceMenuDoorSimulator"
        z: 100
        anchors.centerIn: headerArea
        visible: serviceMenuBase.doorSimulatorShown
    }

    // The on-screen keyboard of the search field on the board.
    Rectangle {
        id: searchKeyboard

        readonly property var keys: ["1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"]

        objectName: "searchKeyboard"
        z: 300
        anchors.bottom: parent.bottom
        width: parent.width
        height: serviceMenuBase.layout && serviceMenuBase.layout.keyboardHeight !== undefined
                ? serviceMenuBase.layout.keyboardHeight : 370
        visible: false
        color: "#202020"

        MouseArea {
            anchors.fill: parent
        }

        Column {
            anchors.centerIn: parent
            spacing: 6

            Repeater {
                model: searchKeyboard.keys

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6

                    Repeater {
                        model: modelData.split("")

                        ZTButton {
                            objectName: "searchKey_" + modelData
                            width: Math.min(80, (searchKeyboard.width - 80) / 10)
                            height: Math.min(70, (searchKeyboard.height - 60) / 5)
                            text: modelData
                            onClicked: searchInput.insert(searchInput.cursorPosition, modelData.toLowerCase())
                        }
                    }
                }
            }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6

                ZTButton {
                    objectName: "searchKeySpace"
                    width: 300
                    height: Math.min(70, (searchKeyboard.height - 60) / 5)
                    text: " "
                    onClicked: searchInput.insert(searchInput.cursorPosition, " ")
                }
                ZTButton {
                    objectName: "searchKeyBackspace"
                    width: 120
                    height: Math.min(70, (searchKeyboard.height - 60) / 5)
                    text: "\u232B"
                    onClicked: {
                        if (searchInput.cursorPosition > 0)
                            searchInput.remove(searchInput.cursorPosition - 1, searchInput.cursorPosition)
                    }
                }
                ZTButton {
                    objectName: "searchKeyHide"
                    width: 120
                    height: Math.min(70, (searchKeyboard.height - 60) / 5)
                    text: qsTr("Hide") + tr.bind
                    onClicked: searchKeyboard.visible = false
                }
            }
        }
    }

    Rectangle {
        id: technicalWaitPopUp

        objectName: "technicalWaitPopUp"
        z: 400
        anchors.fill: parent
        visible: false
        color: "#B0000000"

        MouseArea {
            anchors.fill: parent
        }

        Text {
            anchors.centerIn: parent
            text: qsTr("Please wait") + tr.bind
            color: "white"
            font.pixelSize: 40
        }
    }

    ZTMessageDialog {
        id: failedDialog

        function failureLines() {
            var lines = []
            var failures = machine ? machine.activeFailuresList : []
            for (var i = 0; i < failures.length; ++i) {
                if (!failures[i].isHidden)
                    lines.push(failures[i].translatedName)
            }
            return lines
        }

        function delayedShow() {
            Qt.callLater(failedDialog.show)
        }

        objectName: "failedDialog"
        z: 500
        title: qsTr("Error") + tr.bind
        text: qsTr("failed to erogate") + "\n" + qsTr("failure list:") + "\n" + failureLines().join("\n") + tr.bind
    }

    FastActionDialog {
        id: fastActionDialog

        objectName: "fastActionDialog"
        z: 500
        onReloaded: serviceMenuTree.goToWithAction(MenuItem.ActionFilling)
        onEmptyWastBucket: serviceMenuTree.goToWithAction(MenuItem.ActionSolidWasteEmpty)
        onRinseMachine: serviceMenuTree.goToWithAction(MenuItem.ActionCleaning)
        onExitServiceMenu: serviceMenuBase.leaveMenu()
    }
}
