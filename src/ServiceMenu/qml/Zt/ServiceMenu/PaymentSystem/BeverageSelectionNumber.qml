import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../Components"

// The selection number of every product of the configuration (1 to 255), by which customers and attached machines
// name it. Numbers must run from 1 to the highest without a gap and without two products sharing one: shown, the
// page renumbers a broken set; Save refuses one. The numbers can be exported to the USB stick.
ConfigurationView {
    id: root

    objectName: "beverageSelectionNumber"
    action: MenuItem.ActionBeverageSelectionNumber
    title: qsTr("Beverage selection numbers") + tr.bind
    subtitle: qsTr("Beverage selection numbers") + tr.bind
    description: qsTr("Beverage selection numbers") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_tag.png"
    // The list scrolls in the frame: the page is as high as its rows.
    pageHeight: contentItem ? contentItem.implicitHeight : 0

    content: TechnicalPageContent {
        id: page

        readonly property var products: root.currentConfig ? root.currentConfig.products : []
        // The numbers the pickers start from, by row.
        property var initialNumbers: []
        // Set when the check on showing found a broken set or renumbered products: unsaved in the products.
        property bool checkModified: false
        property int editedRows: 0

        function productAt(index) {
            return products && index >= 0 && index < products.length ? products[index] : null
        }

        function numbers() {
            var result = []
            for (var i = 0; i < products.length; ++i)
                result.push(products[i] ? products[i].selectionNumber : 0)
            return result
        }

        // Every number from 1 to the highest used belongs to some product.
        function consistent(list) {
            var used = {}
            var highest = 0
            for (var number of list) {
                if (number > 0) {
                    used[number] = true
                    highest = Math.max(highest, number)
                }
            }
            for (var n = 1; n <= highest; ++n) {
                if (!used[n])
                    return false
            }
            return true
        }

        // No two products with a number above 0 share it.
        function unique(list) {
            var used = {}
            for (var number of list) {
                if (number <= 0)
                    continue
                if (used[number])
                    return false
                used[number] = true
            }
            return true
        }

        function countEditedRows() {
            var count = 0
            for (var i = 0; i < rows.count; ++i) {
                var row = rows.itemAt(i)
                if (row && row.modified)
                    ++count
            }
            editedRows = count
        }

        function takeInitialNumbers() {
            initialNumbers = numbers()
            for (var i = 0; i < rows.count; ++i) {
                var row = rows.itemAt(i)
                if (row)
                    row.reset()
            }
            countEditedRows()
        }

        // On showing: a broken set marks the page modified; an inconsistent one is renumbered from 1 in list
        // order, otherwise only the unnumbered products get the numbers after the highest.
        function checkAndRenumber() {
            var list = numbers()
            var isConsistent = consistent(list)
            var renumbered = !isConsistent || !unique(list)
            var next = 1
            if (isConsistent) {
                for (var number of list)
                    next = Math.max(next, number + 1)
            }
            for (var i = 0; i < products.length; ++i) {
                var product = products[i]
                if (!product || (isConsistent && product.selectionNumber > 0))
                    continue
                if (product.selectionNumber !== next) {
                    product.selectionNumber = next
                    renumbered = true
                }
                ++next
            }
            checkModified = renumbered
            takeInitialNumbers()
        }

        function refusal() {
            var list = numbers()
            if (!consistent(list))
                return "Please check selection number consistency"
            if (!unique(list))
                return "Please check selection number duplicates"
            return ""
        }

        function exportNumbers() {
            globalConfirmDialog.title = qsTr("Export the beverage selection numbers") + tr.bind
            globalConfirmDialog.text = qsTr("Do you wan't to export the beverage selecton number to USB ?") + tr.bind
            globalConfirmDialog.target = exportQuestion
            globalConfirmDialog.show()
        }

        modified: checkModified || editedRows > 0

        onPageShown: checkAndRenumber()
        onSave: {
            var refused = refusal()
            if (refused !== "") {
                guiManager.displayToast(refused)
                return
            }
            var saved = true
            for (var i = 0; i < products.length; ++i) {
                if (products[i])
                    saved = root.currentConfig.saveProduct(products[i]) && saved
            }
            guiManager.serviceMenuModule.displaySaveToast(saved)
            if (saved) {
                checkModified = false
                takeInitialNumbers()
            }
        }
        onDiscard: {
            for (var i = 0; i < rows.count; ++i) {
                var row = rows.itemAt(i)
                var product = productAt(i)
                if (!row || !product)
                    continue
                row.reset()
                product.selectionNumber = initialNumbers[i]
            }
            countEditedRows()
            var list = numbers()
            checkModified = !consistent(list) || !unique(list)
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        QtObject {
            id: exportQuestion

            function confirmed() {
                machine.exportSelectionNumberFile(fileSystemUtility.usbImportExportPath)
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalButtonRow {
                objectName: "exportSelectionNumbers"
                width: parent.width
                label: qsTr("Export Beverage selection numbers") + tr.bind
                buttonText: qsTr("Export File") + tr.bind
                onClicked: page.exportNumbers()
            }
            Repeater {
                id: rows

                model: page.products

                Item {
                    id: line

                    readonly property QtObject product: page.productAt(index)
                    readonly property bool modified: picker.modified

                    function reset() {
                        picker.reset()
                    }

                    objectName: "selectionNumberRow" + index
                    width: parent.width
                    height: 60

                    onModifiedChanged: page.countEditedRows()

                    Image {
                        objectName: "displayedIcon"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 50
                        height: 50
                        fillMode: Image.PreserveAspectFit
                        source: "qrc:/com/zt/beverageseditor/gfx/displayedIcon.png"
                        visible: line.product !== null && line.product.isDisplayed

                        MouseArea {
                            anchors.fill: parent
                            onClicked: guiManager.displayToast(
                                           qsTr("Product is currently displayed to customers") + tr.bind)
                        }
                    }
                    Text {
                        objectName: "numberLabel"
                        anchors.left: parent.left
                        anchors.leftMargin: 60
                        anchors.right: picker.left
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: picker.label
                        elide: Text.ElideRight
                        font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                        color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
                    }
                    ZTPickerWithKeypad {
                        id: picker

                        property string label: (line.product ? line.product.translatedName : "") + " "
                                               + qsTr("number") + tr.bind

                        objectName: "selectionNumber"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * 0.4
                        height: 50
                        keypadTitle: label
                        min: 1
                        max: 255
                        decimalPoint: 0
                        initialValue: index < page.initialNumbers.length ? page.initialNumbers[index] : 0
                        onValueChangedByUser: {
                            if (line.product)
                                line.product.selectionNumber = Math.round(value)
                        }
                    }
                }
            }
        }
    }
}
