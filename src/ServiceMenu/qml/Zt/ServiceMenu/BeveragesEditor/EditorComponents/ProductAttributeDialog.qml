import QtQuick 2.15
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../../Components"

// The attributes of a product: one check row per available product filter of the edited configuration, checked
// while the filter's bit is set in the product's mask. Confirm writes the mask; both buttons close the dialog
// and forget the product.
ZTDialogBase {
    id: root

    property QtObject product: null
    property int mask: 0
    property string description: qsTr("Set Attributes for the selected product") + tr.bind
    property string buttonCancelLabel: qsTr("Cancel") + tr.bind
    property string buttonOkLabel: qsTr("Ok") + tr.bind
    readonly property QtObject configuration: typeof beveragesEditor !== "undefined" && beveragesEditor
                                              ? beveragesEditor.configuration : null
    // The available filters, read when the dialog opens.
    property var filters: []

    signal confirmed()
    signal rejected()

    function availableFilters() {
        var list = []
        var model = configuration ? configuration.productFilters : null
        var count = model ? model.count() : 0
        for (var i = 0; i < count; ++i) {
            var filter = model.get(i)
            if (filter && filter.isAvailable)
                list.push(filter)
        }
        return list
    }

    function isSet(bit) {
        return bit >= 0 && bit < 31 && (mask & (1 << bit)) !== 0
    }

    function setBit(bit, on) {
        if (bit < 0 || bit >= 31)
            return
        mask = on ? (mask | (1 << bit)) : (mask & ~(1 << bit))
    }

    function confirm() {
        if (product)
            product.productAttributeRole = mask
        confirmed()
        product = null
        close()
    }

    function reject() {
        rejected()
        product = null
        close()
    }

    objectName: "productAttributeDialog"
    parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : null
    z: 1000
    width: 700
    height: 800
    onVisibleChanged: {
        if (visible) {
            mask = product ? product.productAttributeRole : 0
            filters = availableFilters()
            for (var i = 0; i < filterRows.count; ++i)
                filterRows.itemAt(i).reset()
        }
    }

    Text {
        id: descriptionText

        objectName: "attributeDescription"
        width: parent.width
        text: root.description
        font.pixelSize: 22
        wrapMode: Text.Wrap
    }

    ZTFlickable {
        anchors.top: descriptionText.bottom
        anchors.topMargin: 10
        anchors.bottom: buttons.top
        anchors.bottomMargin: 10
        width: parent.width
        contentHeight: rows.height
        clip: true

        Column {
            id: rows

            width: parent.width

            Repeater {
                id: filterRows

                model: root.filters

                TechnicalCheckBoxRow {
                    readonly property int bit: modelData ? modelData.property() : -1

                    objectName: "attributeRow" + index
                    width: rows.width
                    label: modelData ? modelData.translatedName : ""
                    description: modelData && modelData.description !== undefined ? modelData.description : ""
                    initialValue: root.isSet(bit)
                    onCheckedChangedByUser: root.setBit(bit, checked)
                }
            }
        }
    }

    Row {
        id: buttons

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        height: 60
        spacing: 20

        TechnicalButton {
            objectName: "attributeCancelButton"
            width: 200
            height: parent.height
            text: root.buttonCancelLabel
            onClicked: root.reject()
        }
        TechnicalButton {
            objectName: "attributeOkButton"
            width: 200
            height: parent.height
            text: root.buttonOkLabel
            onClicked: root.confirm()
        }
    }
}
