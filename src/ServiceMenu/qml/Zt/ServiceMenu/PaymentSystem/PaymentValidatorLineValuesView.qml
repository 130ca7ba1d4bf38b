import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The value, in minor units, that each line of the parallel coin validator credits.
ConfigurationView {
    id: root

    readonly property var paymentSettings: currentConfig ? currentConfig.paymentSettings : null

    objectName: "paymentValidatorLineValuesView"
    action: MenuItem.ActionValidatorLineValues
    title: qsTr("Validator line values") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: true

    content: TechnicalPageContent {
        id: page

        // The validator's lines, read again after a save or a discard.
        property var tokens: []
        readonly property string unit: (typeof payment !== "undefined" && payment ? payment.currency : "") + " (cents)"

        function lineLetter(line) {
            return line >= 1 && line <= 26 ? String.fromCharCode(64 + line) : String(line)
        }

        function modifiedCount() {
            var count = 0
            for (var i = 0; i < lines.count; ++i) {
                var item = lines.itemAt(i)
                if (item && item.modified)
                    ++count
            }
            return count
        }

        function refresh() {
            tokens = []
            tokens = root.paymentSettings ? root.paymentSettings.parallelCoins : []
            recount()
        }

        function recount() {
            modified = modifiedCount() !== 0
        }

        modified: false

        onPageShown: refresh()
        onPageCompleted: refresh()
        onSave: {
            if (!root.paymentSettings)
                return
            var previous = []
            for (var i = 0; i < lines.count; ++i) {
                var item = lines.itemAt(i)
                if (item && item.token) {
                    previous.push([item.token, item.token.value])
                    item.token.value = item.value
                }
            }
            var saved = root.currentConfig.savePaymentSettings()
            guiManager.serviceMenuModule.displaySaveToast(saved)
            if (!saved) {
                // The tokens keep what is stored; the page keeps the typed values for another try.
                for (var j = 0; j < previous.length; ++j)
                    previous[j][0].value = previous[j][1]
                return
            }
            refresh()
        }
        onDiscard: refresh()

        Column {
            id: column

            width: parent.width
            spacing: root.vSpacing

            Repeater {
                id: lines

                model: page.tokens

                TechnicalPickerWithKeypadRow {
                    readonly property var token: modelData

                    objectName: "line" + page.lineLetter(token ? token.line : 0)
                    width: parent ? parent.width : 0
                    label: qsTr("Line ") + tr.bind + page.lineLetter(token ? token.line : 0) + qsTr(" Value") + tr.bind
                    description: qsTr("Set line value") + tr.bind
                    min: 1
                    max: root.paymentSettings ? root.paymentSettings.maximumPrice : 1
                    stepValue: 1
                    decimalPoint: 0
                    unitText: page.unit
                    initialValue: token ? token.value : 0
                    onModifiedChanged: page.recount()
                }
            }
        }
    }
}
