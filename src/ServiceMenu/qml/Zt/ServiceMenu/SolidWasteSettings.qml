import QtQuick 2.15
import com.zt 1.0
import "Components"

// The solid-waste counter, in grams of coffee or in drinks as the model counts it: the full count that blocks the
// machine and the margin of the warning before it (the warning count is the full count less the margin). A full
// count of 0 switches the counter off.
InputOutputSettingsView {
    id: root

    readonly property bool solidWasteSupported: hardware !== null && hardware.hasSolidWaste === true

    objectName: "solidWasteSettings"
    action: MenuItem.ActionSolidWasteSettings
    title: qsTr("Solid Waste Settings") + tr.bind
    //: Subtitle for menu containing Solid Waste Counter settings
    subtitle: qsTr("Manage Solid Waste counter parameters") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_solidWaste2.png"
    hidden: !solidWasteSupported
    extraCondition: solidWasteSupported

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var settings: root.machineSettings
            // The model's numbers, read when the page is shown.
            property bool grams: false
            property int fullMax: 0
            property int defaultFull: 0
            property int defaultWarning: 0
            readonly property int minimumWarning: defaultWarning - (grams ? 100 : 10)
            // The stored counts.
            property int storedFull: 0
            property int storedWarning: 0
            // The warning count the pickers give.
            property int warningCount: 0
            property int initialWarning: 0

            // The margin of a full and a warning count: 0 when the warning is not below the full count.
            function marginOf(full, warning) {
                return warning < full ? full - warning : 0
            }

            function init() {
                var model = root.hardware
                if (!settings || !model)
                    return
                grams = model.solidWasteCountInGrams
                fullMax = model.solidWasteCountFullMax
                defaultFull = model.defaultSolidWasteCountFull
                defaultWarning = model.defaultSolidWasteCountWarn
                storedFull = settings.wasteBucketFull
                storedWarning = settings.wasteBucketWarning
                enableBox.initialValue = storedFull > 0
                fullCount.initialValue = storedFull
                margin.initialValue = marginOf(storedFull, storedWarning)
                enableBox.reset()
                fullCount.reset()
                margin.reset()
                initialWarning = margin.initialValue > 0 ? storedFull - margin.initialValue : storedFull
                warningCount = initialWarning
            }

            // The warning count follows the full count and the margin; a margin reaching the full count goes back to 0.
            function updateWarning() {
                var full = Math.round(fullCount.value)
                var left = Math.round(margin.value)
                if (left >= full) {
                    if (left !== 0)
                        margin.value = 0
                    warningCount = full
                } else {
                    warningCount = full - left
                }
            }

            function enableChanged() {
                if (!enableBox.checked) {
                    fullCount.value = 0
                    margin.value = 0
                    return
                }
                var full = storedFull > 0 ? storedFull : defaultFull
                var warning = storedFull > 0 ? storedWarning : defaultWarning
                fullCount.value = full
                margin.value = marginOf(full, warning)
                updateWarning()
            }

            function saveAll() {
                if (enableBox.checked) {
                    settings.wasteBucketFull = Math.round(fullCount.value)
                    settings.wasteBucketWarning = warningCount
                } else {
                    settings.wasteBucketFull = 0
                }
                var saved = root.configuration.saveMachineSettings()
                root.logEvent(qsTr("Solid waste settings save") + tr.bind)
                root.saveToast(saved)
                init()
            }

            objectName: "solidWasteBody"
            modified: enableBox.modified || (enableBox.checked && (fullCount.modified || warningCount !== initialWarning))
            onPageShown: init()
            onPageCompleted: init()
            onSave: {
                if (!settings) {
                    root.saveToast(false)
                    return
                }
                saveAll()
            }
            onDiscard: {
                init()
                root.discardToast(true)
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                TechnicalCheckBoxRow {
                    id: enableBox

                    objectName: "solidWasteEnable"
                    width: parent.width
                    label: qsTr("Enable solid waste counter") + tr.bind
                    description: qsTr("Enable counter that manage warning and blocking failure") + tr.bind
                    onCheckedChangedByUser: page.enableChanged()
                }
                TechnicalPickerWithKeypadRow {
                    id: fullCount

                    objectName: "solidWasteFull"
                    width: parent.width
                    enabled: enableBox.checked
                    label: page.grams ? qsTr("Quantity of coffee dispensed when full") + tr.bind
                                      : qsTr("Number of drinks dispensed when full") + tr.bind
                    description: page.grams ? qsTr("Set the total grams of drinks before raising blocking failure") + tr.bind
                                            : qsTr("Set the max number of drinks before raising blocking failure") + tr.bind
                    unitText: page.grams ? qsTr("grams") + tr.bind : qsTr("delivery") + tr.bind
                    min: 0
                    max: page.fullMax
                    onValueChanged: page.updateWarning()
                }
                TechnicalPickerWithKeypadRow {
                    id: margin

                    objectName: "solidWasteMargin"
                    width: parent.width
                    enabled: enableBox.checked
                    label: page.grams ? qsTr("Number of grams allowed with warning before full state") + tr.bind
                                      : qsTr("Number of last drinks allowed with warning before full state") + tr.bind
                    description: page.grams ? qsTr("Set the number of grams after the warning") + tr.bind
                                            : qsTr("Set the number of drinks dispensed after the warning") + tr.bind
                    unitText: page.grams ? qsTr("grams") + tr.bind : qsTr("delivery") + tr.bind
                    min: 0
                    max: Math.max(0, Math.min(fullCount.value, page.minimumWarning))
                    onValueChanged: page.updateWarning()
                }
            }
        }
    }
}
