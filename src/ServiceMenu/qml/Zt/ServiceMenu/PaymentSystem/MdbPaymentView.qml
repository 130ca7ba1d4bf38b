import QtQuick 2.15
import com.zt 1.0
import "../Components"

// A page of the MDB payment branch: it opens with a configuration (touching it without one asks for one) and edits
// the configuration's payment settings. Money is stored in minor units and shown divided by 10 to the power of
// the decimals the page names. The frame scrolls over the body's height.
ConfigurationView {
    id: page

    readonly property var configuration: currentConfig
    readonly property var paymentSettings: configuration ? configuration.paymentSettings : null
    readonly property var paymentObject: typeof payment !== "undefined" ? payment : null

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(text)
    }

    function saveToast(success) {
        if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
            serviceMenuModule.displaySaveToast(success)
    }

    function discardToast(success) {
        if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
            serviceMenuModule.displayDiscardToast(success)
    }

    // A stored amount in minor units as shown with that many decimals, and back.
    function shownMoney(minor, decimals) {
        return minor / Math.pow(10, decimals)
    }

    function storedMoney(shown, decimals) {
        return Math.round(shown * Math.pow(10, decimals))
    }

    // Saves the payment settings and reports the result.
    function savePayment() {
        var saved = configuration !== null && configuration.savePaymentSettings()
        saveToast(saved)
        return saved
    }

    // Sets the payment settings' values by name and saves them; a refused store puts the previous values back, so
    // the settings hold what the file holds while the page keeps its rows for another try.
    function storePayment(values) {
        var settings = paymentSettings
        var previous = {}
        for (var name in values) {
            if (settings) {
                previous[name] = settings[name]
                settings[name] = values[name]
            }
        }
        var saved = savePayment()
        if (!saved) {
            for (var key in previous)
                settings[key] = previous[key]
        }
        return saved
    }

    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    pageHeight: contentItem ? contentItem.implicitHeight : 0
}
