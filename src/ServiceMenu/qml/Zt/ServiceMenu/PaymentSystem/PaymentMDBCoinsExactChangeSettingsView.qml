import QtQuick 2.15
import com.zt 1.0
import "../Components"

// When the changer enters exact-change mode: the formula over the tube levels A to F (its index is stored) and
// the level of each tube, 0 to 20 coins.
MdbPaymentView {
    id: root

    objectName: "paymentMdbExactChange"
    action: MenuItem.ActionCoinSettingsExactChangeSettings
    title: qsTr("Exact change settings") + tr.bind

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var settings: root.paymentSettings
            // The changer's formulas in the order of their stored index; not translated.
            readonly property var algorithms: ["A OR (B AND C)", "A AND B AND C", "A AND B", "A AND (B OR C)", "A",
                "A OR B", "A OR B OR C", "A AND C", "A OR C", "B AND C", "B", "B OR C", "C", "D", "E", "F",
                "A OR B OR D", "A OR B OR C OR D", "A OR (B AND C AND D)", "A AND (B OR C OR D)",
                "A AND B AND C AND D", "B AND C AND D", "A OR B OR D OR E", "A OR B OR C OR D OR E",
                "A OR (B AND C AND D AND E)", "A AND (B OR C OR D OR E)", "A OR B OR D OR E OR F",
                "A OR B OR C OR D OR E OR F", "A OR (B AND C AND D AND E AND F)", "A AND (B OR C OR D OR E OR F)"]
            readonly property var tubes: ["A", "B", "C", "D", "E", "F"]
            readonly property var levelLabels: [qsTr("Coin tube level A") + tr.bind, qsTr("Coin tube level B") + tr.bind,
                qsTr("Coin tube level C") + tr.bind, qsTr("Coin tube level D") + tr.bind,
                qsTr("Coin tube level E") + tr.bind, qsTr("Coin tube level F") + tr.bind]
            readonly property var levelDescriptions: [
                qsTr("Set coin tube level A for exact change algorithm") + tr.bind,
                qsTr("Set coin tube level B for exact change algorithm") + tr.bind,
                qsTr("Set coin tube level C for exact change algorithm") + tr.bind,
                qsTr("Set coin tube level D for exact change algorithm") + tr.bind,
                qsTr("Set coin tube level E for exact change algorithm") + tr.bind,
                qsTr("Set coin tube level F for exact change algorithm") + tr.bind]
            property int changedLevels: 0

            function init() {
                if (!settings)
                    return
                var index = settings.exactChangeAlgorithm
                algorithm.initialValue = index >= 0 && index < algorithms.length ? algorithms[index] : ""
                algorithm.reset()
                for (var i = 0; i < levels.count; ++i) {
                    var row = levels.itemAt(i)
                    row.initialValue = settings["coinTubeLevel" + tubes[i]]
                    row.reset()
                }
                countLevels()
            }

            function countLevels() {
                var count = 0
                for (var i = 0; i < levels.count; ++i) {
                    if (levels.itemAt(i) && levels.itemAt(i).modified)
                        ++count
                }
                changedLevels = count
            }

            function saveAll() {
                var values = {}
                if (algorithm.currentIndex >= 0)
                    values.exactChangeAlgorithm = algorithm.currentIndex
                for (var i = 0; i < levels.count; ++i)
                    values["coinTubeLevel" + tubes[i]] = levels.itemAt(i).value
                if (root.storePayment(values))
                    init()
            }

            objectName: "exactChangeBody"
            modified: algorithm.modified || changedLevels > 0
            onPageShown: init()
            onPageCompleted: init()
            onSave: {
                if (settings)
                    saveAll()
            }
            onDiscard: {
                init()
                root.discardToast(true)
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                TechnicalComboBoxWithDialogRow {
                    id: algorithm

                    objectName: "exactChangeAlgorithm"
                    width: parent.width
                    label: qsTr("Exact change algorithm") + tr.bind
                    description: qsTr("Set algortihm used to enter exact change mode") + tr.bind
                    dialogTitle: qsTr("Exact change algorithm") + tr.bind
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                    model: page.algorithms
                    // Room for the longest entry.
                    controlWidth: width * 0.6
                    comboPixelSize: Math.round(labelPixelSize * 0.85)
                }

                Repeater {
                    id: levels

                    model: page.tubes

                    delegate: TechnicalPickerWithKeypadRow {
                        objectName: "coinTubeLevel" + modelData
                        width: parent ? parent.width : 0
                        label: page.levelLabels[index]
                        description: page.levelDescriptions[index]
                        min: 0
                        max: 20
                        onModifiedChanged: page.countLevels()
                    }
                }
            }
        }
    }
}
