import QtQuick 2.15

// The layout of the machine family's portrait screen.
AppLayout {
    screenSize: 0
    controlHeight: 75

    dialogsWidth: mainWindowWidth * 0.9
    dialogsHeight: mainWindowHeight * 0.9
    listViewEmptyDelegateHeight: 150
    keyboardHeight: 500
    keyboardBottomMargin: 200
    statusBarIconsWidth: 800
    statusBarIconsHeight: 460
    statusBarIconsTopMargin: 0
    firstUseBackupBrowserHeight: 800
    firstUseConfLayoutHeight: 800
    initMachineUiWidth: 600
    initUITextTopMargin: 20
    initUITextLeftMargin: mainWindowWidth / 10
    liquidWasteLeftMargin: 80
    col1: 130
    col2: 260
    col3: 390
    col4: 520
    col5: 650
    col6: 702
    canisterDialogsHeight: mainWindowHeight * 0.55
    canisterDelegateHeight: 500
    nutritionalInformationDialogsHeight: 900
    firstUseRadioGroupHeight: 500
    firstUseListViewSpacing: 30
    firstUseTextWidth: 400
    firstUseSetupTextWidth: 600
    firstUseCommonSpacing: 100
    firstUseSpacing: 50
    firstUseLayoutSpacing: 50
    firstUseSecondLayoutSpacing: 30
    firstUseTabHeight: 100
    firstUseListViewDelegateHeight: 100
    timeBandComponentHeight: 2 * buttonsRowHeight + 900
    priceTimeBandComponentHeight: 2 * buttonsRowHeight + 1200
    comboboxWidth: 300
    statisticsRowHeight: 60
    iPDialogsWidth: 600

    property bool fpsVisible: false
    property int imageWidth: 322
    property int imageHeight: 198
    property int imageCatWidth: 489
    property int imageCatHeight: 626
    property int textBottomMargin: 0
    property real textItemHeight: 2 * (window.appStyle ? window.appStyle.title2FontPixelSize : 0) + 10
    property int textTopMargin: 0
    property int textSubCatTopMargin: 5
    property int textCatTopMargin: 40
    property int textCatBottomMargin: 50
    property int imageDefaultTopMargin: 5
    property int regularContentSize: 800
    property real bottomContentMargin: mainWindowHeight - 800
    property real specialDialogsHeight: mainWindowHeight * 0.35
    property real specialDialogsWidth: mainWindowWidth * 0.8
    property int gridSixCellHeight: 502
    property int gridSixMultipleCellHeight: 401
    property int gridEightCellHeight: 376
    property int standardCellHeight: 301
    property int standardCellWidth: 489
    property int rootCategoriesCellHeight: 754
    property real priceFontFactor: 1.3
    property real volumeFontFactor: 1.375
    property real nameFontFactorBig: 1.333
    property real nameFontFactorSmall: 1.2
    property int priceVolumeMargins: 10
    property int logoWidth: 120
    property int logoHeight: 70
}
