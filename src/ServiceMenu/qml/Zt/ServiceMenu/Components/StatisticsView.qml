import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0

// The products' total counters since the last reset, one kind of product at a time, each with the time of its
// last dispensing and a bar against the machine's largest count.
BaseView {
    id: root

    action: MenuTree.ActionShowStatistics
    title: qsTr("Show Statistics") + tr.bind
    subtitle: qsTr("Products total counters") + tr.bind
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: body

            readonly property QtObject configuration: typeof configurationManager !== "undefined"
                && configurationManager && configurationManager.hasConfiguration
                ? configurationManager.configuration : null
            readonly property var types: {
                var entries = [{ name: QT_TR_NOOP("Beverages"), type: Product.BeverageType }]
                if (guiSettings.isSnackAndFoodMachineSupported)
                    entries.push({ name: QT_TR_NOOP("Snacks and food"), type: Product.SnackType })
                entries.push({ name: QT_TR_NOOP("Special Type Products"), type: Product.SpecialType })
                if (guiSettings.isSnackAndFoodMachineSupported || guiSettings.isCoffeeToGoMachineSupported)
                    entries.push({ name: QT_TR_NOOP("Promotions"), type: Product.PromotionType })
                if (guiSettings.isCoffeeToGoMachineSupported)
                    entries.push({ name: QT_TR_NOOP("CoffeeToGo"), type: Product.CoffeeToGoType })
                return entries
            }
            property int productType: Product.BeverageType
            // Raised at each showing, so that the counts are read again.
            property int refresh: 0
            readonly property QtObject products: {
                if (!configuration)
                    return null
                switch (productType) {
                case Product.SnackType:
                    return configuration.availableSnacks
                case Product.SpecialType:
                    return configuration.availableSpecialProducts
                case Product.PromotionType:
                    return configuration.availablePromotions
                case Product.CoffeeToGoType:
                    return configuration.availableCoffeeToGo
                default:
                    return configuration.availableBeverages
                }
            }
            readonly property string kindTitle: {
                switch (productType) {
                case Product.SnackType:
                    return qsTr("S&F") + tr.bind
                case Product.SpecialType:
                    return qsTr("Special Product") + tr.bind
                case Product.PromotionType:
                    return qsTr("Promotion") + tr.bind
                case Product.CoffeeToGoType:
                    return qsTr("CoffeeToGo") + tr.bind
                default:
                    return qsTr("Beverage") + tr.bind
                }
            }
            readonly property var typeNames: {
                var names = []
                for (var i = 0; i < types.length; ++i)
                    names.push(qsTr(types[i].name) + tr.bind)
                return names
            }
            readonly property real rowHeight: typeof appLayout !== "undefined" && appLayout
                ? appLayout.statisticsRowHeight : 40

            // The product's count: its three EVA-DTS counters, read as integers.
            function count(product) {
                if (!product || refresh < 0)
                    return 0
                var total = 0
                var elements = ["PA203", "PA403", "PA303"]
                for (var i = 0; i < elements.length; ++i) {
                    var value = parseInt(product.evadtsValue(elements[i]), 10)
                    if (!isNaN(value))
                        total += value
                }
                return total
            }

            function typeIndex() {
                for (var i = 0; i < types.length; ++i) {
                    if (types[i].type === productType)
                        return i
                }
                return 0
            }

            onPageShown: {
                ++refresh
                productType = Product.BeverageType
                typeFilter.currentIndex = typeIndex()
            }

            Column {
                width: parent.width
                spacing: 5

                TechnicalComboBoxWithDialogRow {
                    id: typeFilter

                    objectName: "productsType"
                    width: parent.width
                    label: qsTr("Products' type") + tr.bind
                    description: qsTr("Select the type of products to be displayed") + tr.bind
                    dialogTitle: qsTr("Products type") + tr.bind
                    model: body.typeNames
                    initialValue: body.typeNames.length > 0 ? body.typeNames[0] : ""
                    onSelectionChangedByUser: body.productType = body.types[index].type
                }

                Row {
                    objectName: "statisticsHeader"
                    width: parent.width
                    height: body.rowHeight

                    Text {
                        width: parent.width * 0.3
                        font.pixelSize: 18
                        font.bold: true
                        text: body.kindTitle
                    }
                    Text {
                        width: parent.width * 0.2
                        font.pixelSize: 18
                        font.bold: true
                        wrapMode: Text.Wrap
                        text: qsTr("Total Count since last Reset") + tr.bind
                    }
                    Text {
                        width: parent.width * 0.2
                        font.pixelSize: 18
                        font.bold: true
                        wrapMode: Text.Wrap
                        text: qsTr("Date Time of last erogation") + tr.bind
                    }
                }

                Repeater {
                    model: body.products

                    Item {
                        id: line

                        readonly property QtObject product: body.products ? body.products.get(index) : null
                        readonly property int count: body.count(product)

                        objectName: "statisticsRow" + index
                        width: parent.width
                        height: body.rowHeight

                        Row {
                            anchors.fill: parent
                            spacing: 0

                            Item {
                                width: parent.width * 0.05
                                height: parent.height

                                Rectangle {
                                    objectName: "displayedIcon"
                                    anchors.centerIn: parent
                                    width: Math.min(parent.width, parent.height) * 0.6
                                    height: width
                                    radius: width / 2
                                    color: "#43a047"
                                    visible: line.product !== null && line.product.isDisplayed

                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: guiManager.displayToast(
                                                       qsTr("Beverage is currently displayed to customers") + tr.bind)
                                    }
                                }
                            }
                            Text {
                                objectName: "productName"
                                width: parent.width * 0.25
                                anchors.verticalCenter: parent.verticalCenter
                                font.pixelSize: 18
                                elide: Text.ElideRight
                                text: line.product ? (tr.translatedModeSelected ? line.product.translatedName
                                                                                : line.product.name) + tr.bind : ""
                            }
                            Text {
                                objectName: "productCount"
                                width: parent.width * 0.2
                                anchors.verticalCenter: parent.verticalCenter
                                font.pixelSize: 18
                                text: String(line.count)
                            }
                            Text {
                                objectName: "lastErogation"
                                width: parent.width * 0.2
                                anchors.verticalCenter: parent.verticalCenter
                                font.pixelSize: 18
                                elide: Text.ElideRight
                                text: line.count === 0 ? qsTr("no erogation made") + tr.bind
                                                       : (line.product ? line.product.lastErogationTimeToString() : "")
                            }
                            Item {
                                id: barArea

                                width: parent.width * 0.3
                                height: parent.height

                                Rectangle {
                                    objectName: "countBar"
                                    anchors.verticalCenter: parent.verticalCenter
                                    height: parent.height * 0.6
                                    color: "#1e88e5"
                                    visible: machine.maxErogationCount > 0
                                    width: machine.maxErogationCount > 0
                                        ? line.count / machine.maxErogationCount * barArea.width * 0.95 : 0
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
