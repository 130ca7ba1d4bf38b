import QtQuick 2.15
import "../../Components"

// Whether the product is displayed to customers, shown while it is available.
TechnicalLabelTextRow {
    id: root

    property QtObject product: null

    objectName: "displayedRow"
    width: parent ? parent.width : 0
    visible: product !== null && product.isAvailable
    label: qsTr("Displayed") + tr.bind
    text: product && product.isDisplayed ? qsTr("Yes") + tr.bind : qsTr("No") + tr.bind
}
