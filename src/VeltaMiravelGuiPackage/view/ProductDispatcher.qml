import QtQuick 2.15

// The one place that asks the machine to sell the selected product.
Item {
    id: dispatcher

    property bool initialized: false
    readonly property QtObject alwaysIdleDialog: null
    readonly property QtObject creditPopup: null

    function buySelectedProduct() {
    }
}
