import QtQuick 2.15
import com.zt 1.0

// A cell of a paged grid: pressed colour, dimmed when its item is not available, a tap reports its index.
Item {
    id: cell

    // The grid (CategoryView) the cell belongs to.
    property Item view: null
    property var item: null
    property int cellIndex: -1
    property bool itemAvailable: item ? item.isAvailable === true : false
    // Cells that ignore taps (fake items).
    property bool tappable: true
    readonly property bool pressed: mouseArea.pressed
    readonly property color pressedColor: guiCustomization && guiCustomization.tilesColorOnSelection !== undefined
                                          ? guiCustomization.tilesColorOnSelection : "#40808080"
    readonly property color nameColor: itemAvailable ? appStyle.textDarkColor1 : "grey"
    default property alias content: contentArea.data
    readonly property bool isFake: item ? item.isFake === true : false
    readonly property bool isBeverage: item ? item.productType === Product.BeverageType : false
    // The item when it is a real beverage, for its volume, logo and syrup canister pictures.
    readonly property QtObject beverage: isBeverage && !isFake ? item : null

    readonly property bool pricesShown: {
        var settings = currentConfig ? currentConfig.generalSettings : null
        if (settings && !settings.showBeveragesPrice)
            return false
        return !(payment && (payment.freeVend || payment.freeVendToken || payment.freeVendSingleVend))
    }

    objectName: "delegate"
    opacity: itemAvailable ? 1 : 0.5

    Rectangle {
        id: background

        objectName: "delegateBackground"
        anchors.fill: parent
        color: mouseArea.pressed ? cell.pressedColor : "transparent"
    }

    Item {
        id: contentArea

        anchors.fill: parent
        // Above the cell's tap area, so that buttons inside a cell take their own taps.
        z: 1
    }

    MouseArea {
        id: mouseArea

        anchors.fill: parent
        enabled: cell.tappable && cell.view !== null && !cell.view.isGridIndexSelected()
        onClicked: cell.view.tileClicked(cell.cellIndex)
    }
}
