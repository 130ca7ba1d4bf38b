import QtQuick 2.15
import com.zt 1.0
import "../Components"

// One price (and Executive line) for every product of a kind under the payment filters. The rows show the kind's
// global price for the filter; Save asks first, then gives the price to every product of the kind. With nothing
// changed, Save stays enabled where no global price exists yet or a filter is on an "all" entry, and the page may be
// left as it is. Prices are shown divided by 10 to the power of the payment's decimals and stored in minor units.
BaseView {
    id: root

    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property var configuration: hasConfiguration ? configurationManager.configuration : null
    readonly property bool qrCodeOff: configuration !== null && configuration.generalSettings !== null
                                      && configuration.generalSettings.qrcodeMode === GeneralSettings.QRCodeOff
    readonly property bool productsSupported: typeof guiSettings !== "undefined" && guiSettings !== null
                                              && (guiSettings.isSnackAndFoodMachineSupported
                                                  || guiSettings.isCoffeeToGoMachineSupported)

    function askForConfiguration() {
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function") {
            serviceMenuBase.askForConfigurationSelection()
            return
        }
        if (typeof guiManager === "undefined" || !guiManager)
            return
        guiManager.displayToast(configurationManager.hasConfigurationGroup
                                ? qsTr("Please select a configuration") + tr.bind
                                : qsTr("Please select a configuration group and a configuration") + tr.bind)
    }

    objectName: "paymentGlobalPriceView"
    action: MenuItem.ActionGlobalPrice
    title: (productsSupported ? qsTr("Global product price") : qsTr("Global beverage price")) + tr.bind
    subtitle: (productsSupported ? qsTr("Global product price selection") : qsTr("Global beverage price selection"))
              + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_tag.png"
    availabilityCondition: hasConfiguration && qrCodeOff
    quitModifiedAllowed: contentItem !== null && contentItem.changed === false
    onAvailabilityErrorTriggered: {
        if (!hasConfiguration)
            askForConfiguration()
        else if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(qsTr("Not implemented yet") + tr.bind)
    }

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var configuration: root.configuration
            readonly property var paymentSettings: configuration ? configuration.paymentSettings : null
            readonly property int decimals: typeof payment !== "undefined" && payment ? payment.decimals : 2
            readonly property real factor: Math.pow(10, decimals)
            readonly property bool executiveLines: paymentSettings !== null
                                                   && paymentSettings.protocol === Payment.GeneralProtocolExe
                                                   && paymentSettings.executiveType !== Payment.ExecutiveTypeStandard
            readonly property bool priceHolding: paymentSettings !== null
                                                 && paymentSettings.protocol === Payment.GeneralProtocolExe
                                                 && paymentSettings.executiveType
                                                    === Payment.ExecutiveTypePriceHoldingPriceDisplay
            readonly property bool alignment: typeof payment !== "undefined" && payment !== null
                                              && payment.executiveAlignmentEnabled
            // The filter and kind the rows were read for: what Save stores, even once another filter is chosen.
            property var shownFor: null
            property bool globalPriceExists: false
            property bool applied: false
            readonly property bool changed: priceRow.modified || lineRow.modified
            // What the shared question asks: "save" or "filter"; empty when nothing.
            property string question: ""
            readonly property var kindTexts: ({
                "price": [qsTr("Global beverage price"), qsTr("Global snack and food price"),
                          qsTr("Global CoffeeToGo price"), qsTr("Global promotion price"),
                          qsTr("Global upselling price")],
                "line": [qsTr("Global beverage line"), qsTr("Global snack and food line"),
                         qsTr("Global CoffeeToGo line"), qsTr("Global promotion line"), qsTr("Global upselling line")],
                "noPrice": [qsTr("Global beverage price (no global price set)"),
                            qsTr("Global snack and food price (no global price set)"),
                            qsTr("Global CoffeeToGo price (no global price set)"),
                            qsTr("Global promotion price (no global price set)"),
                            qsTr("Global upselling price (no global price set)")],
                "noLine": [qsTr("Global beverage line (no global line set)"),
                           qsTr("Global snack and food line (no global line set)"),
                           qsTr("Global CoffeeToGo line (no global line set)"),
                           qsTr("Global promotion line (no global line set)"),
                           qsTr("Global upselling line (no global line set)")],
                "noHoldingPrice": [qsTr("Global beverage price (no global price and line price set)"),
                                   qsTr("Global snack and food price (no global price and line price set)"),
                                   qsTr("Global CoffeeToGo price (no global price and line price set)"),
                                   qsTr("Global promotion price (no global price and line price set)"),
                                   qsTr("Global upselling price (no global price and line price set)")],
                "noHoldingLine": [qsTr("Global beverage line (no global price and line price set)"),
                                  qsTr("Global snack and food line (no global price and line price set)"),
                                  qsTr("Global CoffeeToGo line (no global price and line price set)"),
                                  qsTr("Global promotion line (no global price and line price set)"),
                                  qsTr("Global upselling line (no global price and line price set)")],
                "override": [qsTr("This will override all beverage prices in configuration"),
                             qsTr("This will override all snack and food prices in configuration"),
                             qsTr("This will override all CoffeeToGo prices in configuration"),
                             qsTr("This will override all promotion prices in configuration"),
                             qsTr("This will override all upselling prices in configuration")]
            })

            // The place of a kind in the texts above.
            function kindIndex(type) {
                switch (type) {
                case Product.SnackType:
                    return 1
                case Product.CoffeeToGoType:
                    return 2
                case Product.PromotionType:
                    return 3
                case Product.UpsellingType:
                    return 4
                default:
                    return 0
                }
            }

            function kindText(name) {
                return kindTexts[name][kindIndex(shownFor ? shownFor.type : typeChoice.productType)] + tr.bind
            }

            function currentFilter() {
                return { "paymentType": filter.typeFilterValue, "userGroup": filter.userFilterValue,
                         "priceList": filter.priceListValue, "timeBand": filter.timeFilterValue,
                         "type": typeChoice.productType }
            }

            // The rows from the global price table, for the filter and kind chosen now.
            function load() {
                var f = currentFilter()
                shownFor = f
                if (!configuration) {
                    globalPriceExists = false
                    applied = false
                    return
                }
                globalPriceExists = configuration.hasGlobalPrice(f.paymentType, f.userGroup, f.priceList, f.timeBand,
                                                                 f.type)
                applied = globalPriceExists && configuration.isGlobalPriceApplied(f.paymentType, f.userGroup,
                                                                                  f.priceList, f.timeBand, f.type)
                priceRow.initialValue = globalPriceExists
                        ? configuration.globalPrice(f.paymentType, f.userGroup, f.priceList, f.timeBand, f.type) / factor
                        : 0
                lineRow.initialValue = globalPriceExists ? configuration.globalExecutiveLine(f.timeBand, f.type) : 1
                priceRow.reset()
                lineRow.reset()
            }

            function ask(asked, title, text) {
                question = asked
                globalConfirmDialog.title = title
                globalConfirmDialog.text = text
                globalConfirmDialog.confirmLabel = qsTr("Yes") + tr.bind
                globalConfirmDialog.rejectLabel = qsTr("No") + tr.bind
                globalConfirmDialog.rejectedFunction = true
                globalConfirmDialog.target = page
                globalConfirmDialog.show()
            }

            // Gives the price to every product of the kind the rows were read for, then reads the rows again.
            function store() {
                var f = shownFor ? shownFor : currentFilter()
                var saved = configuration !== null
                        && configuration.setGlobalPriceOptimize(f.paymentType, f.userGroup, f.priceList, f.timeBand,
                                                                Math.round(priceRow.value * factor),
                                                                Math.round(lineRow.value), f.type)
                configurationManager.updatePaymentExecutiveLines()
                serviceMenuModule.displaySaveToast(saved)
                load()
            }

            // A filter or kind chosen: asked first while the rows hold changes.
            function selectionChanged() {
                if (changed) {
                    ask("filter", qsTr("Modification detected") + tr.bind,
                        qsTr("Do you want to save your modifications ?") + tr.bind)
                    return
                }
                load()
            }

            // The shared question's answers.
            function confirmed() {
                var asked = question
                question = ""
                if (asked === "save" || asked === "filter")
                    store()
            }

            function rejected() {
                var asked = question
                question = ""
                if (asked === "filter")
                    load()
            }

            objectName: "globalPriceBody"
            modified: changed || (configuration !== null && (!globalPriceExists || filter.hasGlobalFilterSelect))
            onPageShown: {
                filter.init()
                typeChoice.init()
                load()
            }
            onPageHidden: {
                if (question !== "") {
                    question = ""
                    globalConfirmDialog.close()
                }
            }
            onSave: {
                if (!configuration)
                    return
                var f = shownFor ? shownFor : currentFilter()
                ask("save", qsTr("Save") + tr.bind, kindTexts["override"][kindIndex(f.type)] + tr.bind)
            }
            onDiscard: {
                filter.init()
                load()
                serviceMenuModule.displayDiscardToast(true)
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                PaymentPriceFilter {
                    id: filter

                    objectName: "priceFilter"
                    width: parent.width
                    paymentSettings: page.paymentSettings
                    qrCodeMode: !root.qrCodeOff
                    onFilterChanged: page.selectionChanged()
                }
                PaymentProductTypeChoice {
                    id: typeChoice

                    width: parent.width
                    onSelectionChangedByUser: page.selectionChanged()
                }
                TechnicalPickerWithKeypadRow {
                    id: priceRow

                    objectName: "globalPrice"
                    width: parent.width
                    visible: !page.alignment
                    label: page.kindText(page.applied ? "price" : (page.priceHolding ? "noHoldingPrice" : "noPrice"))
                    decimalPoint: page.decimals
                    stepValue: 1 / page.factor
                    min: 0
                    max: page.paymentSettings ? page.paymentSettings.maximumPrice / page.factor : 0
                    unitText: typeof payment !== "undefined" && payment ? payment.currency : ""
                }
                TechnicalPickerWithKeypadRow {
                    id: lineRow

                    objectName: "globalLine"
                    width: parent.width
                    visible: page.executiveLines
                    label: page.kindText(page.applied ? "line" : (page.priceHolding ? "noHoldingLine" : "noLine"))
                    decimalPoint: 0
                    min: page.shownFor && page.shownFor.type === Product.UpsellingType && typeof payment !== "undefined"
                         && payment ? -payment.executiveMinLine : 1
                    max: typeof payment !== "undefined" && payment ? payment.executiveMaxLine : 250
                    unitText: qsTr("line") + tr.bind
                }
            }
        }
    }
}
