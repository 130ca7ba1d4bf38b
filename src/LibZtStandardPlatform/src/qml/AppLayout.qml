import QtQuick 2.15

// The window's metrics, read by every screen through the window's appLayout.
QtObject {
    readonly property int smallLimit: 1024
    readonly property bool isSmall: mainWindow.width < smallLimit
    readonly property bool isMedium: mainWindow.width >= smallLimit && mainWindow.width < 1440
    readonly property bool isLarge: mainWindow.width >= 1440
    readonly property bool isVertical: mainWindow.height > mainWindow.width

    readonly property int defaultScreenDpi: 96
    readonly property real screenDpi: mainScreen ? mainScreen.logicalDotsPerInch : defaultScreenDpi
    readonly property int screenOrientation: mainScreen ? mainScreen.orientation : 0
    readonly property int screenWidth: mainScreen ? mainScreen.size.width : 0
    readonly property int screenHeight: mainScreen ? mainScreen.size.height - 20 : 0
    readonly property real fontFactor: Math.min(
        screenHeight * defaultScreenDpi / (screenDpi * mainWindowHeight),
        screenWidth * defaultScreenDpi / (screenDpi * mainWindowWidth))

    readonly property int mainWindowWidth: guiSettings.displaySettings.width
    readonly property int mainWindowHeight: guiSettings.displaySettings.height

    property int controlHeight: 66
    property int screenSize: 1
    property int initWidth: 450
    property int initHeight: 350
    property real rotationOriginX: 0
    property real rotationOriginY: 0
    property real rotationAngle: 0
    property int listViewDelegateHeight: 80
    property int listViewEmptyDelegateHeight: 0
    property real dialogsWidth: mainWindowWidth
    property real dialogsHeight: mainWindowHeight
    property int iPDialogsWidth: 400
    property int iPDialogsHeight: 280
    property int keyboardHeight: 370
    property int keyboardBottomMargin: 0
    property int statusBarIconsWidth: 1000
    property int statusBarIconsHeight: 600
    property int statusBarIconsTopMargin: 100
    property int initMachineUiWidth: 0
    property real initUITextTopMargin: mainWindowHeight / 4
    property real initUITextLeftMargin: mainWindowWidth / 5
    property int liquidWasteLeftMargin: 160
    property int col1: 151
    property int col2: 302
    property int col3: 453
    property int col4: 604
    property int col5: 755
    property int col6: 905
    property int spacing: 20
    property int keypadCellWidth: 90
    property int confirmDialogsWidth: 450
    property int confirmDialogsHeight: 300
    property int editDialogsWidth: 1024
    property int editDialogsHeight: 600
    property real paymentDevicesSimulatorDialogHeight: mainWindowHeight * 0.85
    property int outletTextHeight: 35
    property real canisterDialogsHeight: 600
    property int canisterDelegateHeight: 350
    property int canisterDelegateSpecialHeight: 200
    property int nutritionalInformationDialogsHeight: 720
    property real firstUseFontFactor: isVertical ? 1.5 : 1
    property int firstUseRadioGroupHeight: 150
    property int firstUseListViewSpacing: 10
    property int firstUseRadioHeight: 30
    property int firstUseRadioWidth: 30
    property int firstUseTextWidth: 300
    property int firstUseSetupTextWidth: 300
    property int firstUseCommonSpacing: 22
    property int firstUseSpacing: 25
    property int firstUseTabHeight: 50
    property int firstUseListViewDelegateHeight: 50
    property int firstUseLayoutSpacing: 15
    property int firstUseLayoutVerticalMargin: 10
    property int firstUseTitleHorizontalMargins: 100
    property int firstUseGroupLayoutWidth: 700
    property int firstUseSecondLayoutSpacing: 10
    property int firstUseBackupBrowserHeight: 400
    property int firstUseConfLayoutWidth: 600
    property int firstUseConfLayoutHeight: 400
    property int firstUseSpacerHeight: 5
    property real buttonsRowHeight: 60 * (techStyle ? techStyle.fontScaleFactor : 1)
    property real timeBandComponentHeight: 600
    property real priceTimeBandComponentHeight: timeBandComponentHeight
    property int comboboxWidth: 200
    property int statisticsRowHeight: 40
    property int availableTestsDialogWidth: 400
    property int availableTestsDialogHeight: 500
}
