import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The soft, deep and self-learning energy saving of the configuration, within the parameter limits. Temperatures
// are edited in degrees with one decimal and stored in tenths (stored = shown x 10); times in minutes. The off-mode
// values have rows that are never shown: they are loaded, compared and stored with the others, so they pass
// through unchanged. The page has its own Save, Discard and reset buttons in place of the frame's.
ConfigurationView {
    id: root

    objectName: "energySavingSettingsView"
    action: MenuItem.ActionEnergySavingSettings
    title: qsTr("Energy Saving Settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_generalSettings.png"
    saveDiscardVisible: false
    pageHeight: contentItem ? contentItem.implicitHeight : 0

    component Heading: Column {
        property alias label: headingLabel.text
        property alias description: headingDescription.text

        spacing: 2

        Text {
            id: headingLabel

            objectName: "headingLabel"
            width: parent.width
            font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
            font.bold: true
            color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
            wrapMode: Text.Wrap
        }
        Text {
            id: headingDescription

            objectName: "headingDescription"
            width: parent.width
            font.pixelSize: Math.round(headingLabel.font.pixelSize * 0.7)
            color: "#606060"
            wrapMode: Text.Wrap
        }
    }

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var machineSettings: root.currentConfig ? root.currentConfig.machineSettings : null
            readonly property var settings: machineSettings ? machineSettings.energySavingSettings : null
            readonly property var physical: root.currentConfig ? root.currentConfig.physicalMachine : null
            readonly property bool espressoBoiler: physical !== null && physical.hasEspressoBoiler
            readonly property bool instantBoiler: physical !== null
                                                  && (physical.hasInstantBoiler || physical.hasEspressoBoilerForInstant)
            readonly property bool doorLight: typeof guiSettings !== "undefined" && guiSettings !== null
                                              && guiSettings.hasDoorLight === true
            readonly property bool debugMode: typeof isDebugMode !== "undefined" && isDebugMode === true
            readonly property var brightnessTypes: settings ? settings.displayConstrastTypes : []
            readonly property bool enabledShown: enableRow.checked
            readonly property bool differentFromCommon: settings !== null
                && settings.isValueDifferentFromCommonEnergySaving(tenths(softEspresso.value),
                                                                  tenths(deepEspresso.value),
                                                                  tenths(softInstant.value),
                                                                  tenths(deepInstant.value),
                                                                  Math.round(timeToSoft.value),
                                                                  softLights.checked ? 1 : 0,
                                                                  deepLights.checked ? 1 : 0,
                                                                  offLights.checked ? 1 : 0,
                                                                  Math.round(wakeUpFromDeep.value),
                                                                  Math.round(wakeUpFromOff.value),
                                                                  softBrightness.currentIndex,
                                                                  deepBrightness.currentIndex,
                                                                  offBrightness.currentIndex,
                                                                  switchOffBoiler.checked ? 1 : 0,
                                                                  switchOffFan.checked ? 1 : 0,
                                                                  Math.round(salesThreshold.value))

            function tenths(degrees) {
                return Math.round(degrees * 10)
            }

            function limit(name, key) {
                var range = ParametersRanges[name]
                return range && range[key] !== undefined ? range[key] : 0
            }

            function setRow(row, value) {
                row.initialValue = value
                row.reset()
            }

            function setBrightness(row, value) {
                row.initialValue = value >= 0 && value < brightnessTypes.length ? brightnessTypes[value] : ""
                row.reset()
            }

            // The limits first: a value is shown within the range it is read with.
            function load() {
                if (!settings)
                    return
                timeToSoft.min = limit("timeBeforeSoftMode", "min")
                timeToSoft.max = limit("timeBeforeSoftMode", "max")
                softEspresso.min = limit("espressoBoilerTempSoftMode", "min") / 10
                softEspresso.max = limit("espressoBoilerTempSoftMode", "max") / 10
                softInstant.min = limit("instantBoilerTempSoftMode", "min") / 10
                softInstant.max = limit("instantBoilerTempSoftMode", "max") / 10
                wakeUpFromDeep.min = limit("wakeUpTimeDeepMode", "min")
                wakeUpFromDeep.max = limit("wakeUpTimeDeepMode", "max")
                // Never shown, so never edited: its range holds the stored value, which passes through unchanged.
                wakeUpFromOff.min = Math.min(limit("wakeUpTimeDeepMode", "min"), settings.wakeUpTimeFromOff)
                wakeUpFromOff.max = Math.max(limit("wakeUpTimeDeepMode", "max"), settings.wakeUpTimeFromOff)
                deepEspresso.min = limit("espressoBoilerTempDeepMode", "min") / 10
                deepInstant.min = limit("instantBoilerTempDeepMode", "min") / 10
                salesThreshold.min = limit("selfLearningEnergySavingMode", "min")
                salesThreshold.max = limit("selfLearningEnergySavingMode", "max")

                setRow(enableRow, settings.enable)
                setRow(timeToSoft, settings.timeToSoftMode)
                setRow(softEspresso, settings.boilerTemperatureEspressoSoftMode / 10)
                setRow(softInstant, settings.boilerTemperatureInstantSoftMode / 10)
                setRow(softLights, settings.lightEnableSoftMode)
                setBrightness(softBrightness, settings.displayContrastValueSoftMode)
                setRow(wakeUpFromDeep, settings.wakeUpTimeFromDeep)
                setRow(deepEspresso, settings.boilerTemperatureEspressoDeepMode / 10)
                setRow(deepInstant, settings.boilerTemperatureInstantDeepMode / 10)
                setRow(deepLights, settings.lightEnableDeepMode)
                setBrightness(deepBrightness, settings.displayContrastValueDeepMode)
                setRow(switchOffBoiler, settings.switchOffTheBoiler)
                setRow(switchOffFan, settings.switchOffTheFan)
                setRow(salesThreshold, settings.limitOfSelectionsSelfLearningMode)
                setRow(offLights, settings.lightEnableOffMode)
                setRow(wakeUpFromOff, settings.wakeUpTimeFromOff)
                setBrightness(offBrightness, settings.displayContrastValueOffMode)
            }

            // A brightness without an entry in the list (none chosen) keeps the stored one.
            function brightness(row, stored) {
                return row.currentIndex >= 0 ? row.currentIndex : stored
            }

            // Every control, shown or not, into the settings: the hidden ones hold what was loaded.
            function writeControls() {
                settings.enable = enableRow.checked
                settings.timeToSoftMode = Math.round(timeToSoft.value)
                settings.boilerTemperatureEspressoSoftMode = tenths(softEspresso.value)
                settings.boilerTemperatureInstantSoftMode = tenths(softInstant.value)
                settings.lightEnableSoftMode = softLights.checked
                settings.displayContrastValueSoftMode = brightness(softBrightness,
                                                                settings.displayContrastValueSoftMode)
                settings.wakeUpTimeFromDeep = Math.round(wakeUpFromDeep.value)
                settings.boilerTemperatureEspressoDeepMode = tenths(deepEspresso.value)
                settings.boilerTemperatureInstantDeepMode = tenths(deepInstant.value)
                settings.lightEnableDeepMode = deepLights.checked
                settings.displayContrastValueDeepMode = brightness(deepBrightness,
                                                                settings.displayContrastValueDeepMode)
                settings.switchOffTheBoiler = switchOffBoiler.checked
                settings.switchOffTheFan = switchOffFan.checked
                settings.limitOfSelectionsSelfLearningMode = Math.round(salesThreshold.value)
                settings.lightEnableOffMode = offLights.checked
                settings.wakeUpTimeFromOff = Math.round(wakeUpFromOff.value)
                settings.displayContrastValueOffMode = brightness(offBrightness,
                                                                settings.displayContrastValueOffMode)
            }

            function store() {
                if (!settings)
                    return
                writeControls()
                logger.qmlEventLogParameter(qsTr("Save energy saving parameters") + tr.bind)
                if (!root.currentConfig.saveEnergySavingSettings()) {
                    // The settings read back what is stored; the rows keep the edit for another try.
                    root.currentConfig.loadEnergySavingSettings()
                    guiManager.displayToast(qsTr("Failed to save energy saving parameters!") + tr.bind)
                    return
                }
                guiManager.displayToast(qsTr("Energy saving parameters saved") + tr.bind)
                load()
            }

            function reload() {
                if (!root.currentConfig)
                    return
                if (root.currentConfig.loadEnergySavingSettings())
                    guiManager.displayToast(qsTr("Energy saving parameters reloaded") + tr.bind)
                else
                    guiManager.displayToast(qsTr("Failed to reload energy saving parameters!") + tr.bind)
                load()
            }

            function askReset() {
                globalConfirmDialog.title = qsTr("Confirm") + tr.bind
                globalConfirmDialog.text = qsTr("Confirm reset the settings value to commonly used values?") + tr.bind
                globalConfirmDialog.target = page
                globalConfirmDialog.show()
            }

            // The reset question's answer.
            function confirmed() {
                if (!settings)
                    return
                settings.resetToCommonlyUsedValues(machineSettings.boilerEspressoTemperature,
                                                   machineSettings.instantSettings.boilerInstantTemperature)
                if (root.currentConfig.saveEnergySavingSettings()) {
                    guiManager.displayToast(qsTr("Energy saving parameters saved") + "\n"
                                            + qsTr("to commonly used values") + tr.bind)
                } else {
                    // The settings read back what is stored.
                    root.currentConfig.loadEnergySavingSettings()
                    guiManager.displayToast(qsTr("Failed to reset energy saving parameters!") + tr.bind)
                }
                load()
            }

            function resetToFactory() {
                guiManager.displayToast(qsTr("Not implemented yet") + tr.bind)
                reload()
            }

            function normalTemperatures() {
                if (!machineSettings)
                    return ""
                var text = ""
                if (espressoBoiler)
                    text = qsTr("Boiler espresso standard temperature %1 [°C] ")
                        .arg(machineSettings.boilerEspressoTemperature / 10 + "°C")
                if (instantBoiler) {
                    if (text !== "")
                        text += " - "
                    text += qsTr("Boiler instant standard temperature %1 [°C] ")
                        .arg(machineSettings.instantSettings.boilerInstantTemperature / 10 + "°C")
                }
                return text
            }

            modified: enableRow.modified || timeToSoft.modified || softEspresso.modified || softInstant.modified
                      || softLights.modified || softBrightness.modified || wakeUpFromDeep.modified
                      || deepEspresso.modified || deepInstant.modified || deepLights.modified
                      || deepBrightness.modified || switchOffBoiler.modified || switchOffFan.modified
                      || salesThreshold.modified || offLights.modified || wakeUpFromOff.modified
                      || offBrightness.modified

            onPageShown: load()
            onPageCompleted: load()
            onSave: store()
            onDiscard: reload()

            Column {
                id: rows

                width: parent.width
                spacing: root.vSpacing

                TechnicalCheckBoxRow {
                    id: enableRow

                    objectName: "energySavingEnable"
                    width: parent.width
                    label: qsTr("Energy Saving enabled") + tr.bind
                    description: qsTr("Energy saving management global enable") + tr.bind
                }

                Heading {
                    objectName: "normalModeHeading"
                    width: parent.width
                    visible: page.enabledShown
                    label: qsTr("Normal Mode") + ":" + tr.bind
                    description: qsTr("Boiler settings in normal operation (Machine ON)") + tr.bind
                }
                TechnicalButtonRow {
                    objectName: "normalTemperatures"
                    width: parent.width
                    visible: page.enabledShown
                    label: page.normalTemperatures() + tr.bind
                    description: qsTr("temperature value maintained for drink dispensing") + tr.bind
                    buttonText: qsTr("Modify") + tr.bind
                    onClicked: {
                        page.store()
                        serviceMenuTree.goToWithAction(MenuItem.ActionBoilerParameters)
                    }
                }

                Heading {
                    objectName: "softModeHeading"
                    width: parent.width
                    visible: page.enabledShown
                    label: qsTr("Soft Mode") + ":" + tr.bind
                    description: qsTr("Soft Mode energy saving starts after inactivity period and is woken up by user")
                                 + tr.bind
                }
                TechnicalPickerWithKeypadRow {
                    id: timeToSoft

                    objectName: "timeToSoftMode"
                    width: parent.width
                    visible: page.enabledShown
                    label: qsTr("Time without delivery [mins]") + tr.bind
                    description: qsTr("Set time to go in soft mode after the last user touch pression, when energy saving is on")
                                 + tr.bind
                }
                TechnicalPickerWithKeypadRow {
                    id: softEspresso

                    objectName: "softEspressoTemperature"
                    width: parent.width
                    visible: page.enabledShown && page.espressoBoiler
                    label: qsTr("Boiler espresso Temperature [°C]") + tr.bind
                    description: qsTr("Set boiler temperature for energy saving soft mode") + tr.bind
                    decimalPoint: 1
                    stepValue: 1
                }
                TechnicalPickerWithKeypadRow {
                    id: softInstant

                    objectName: "softInstantTemperature"
                    width: parent.width
                    visible: page.enabledShown && page.instantBoiler
                    label: qsTr("Instant Boiler Temperature [°C]") + tr.bind
                    description: qsTr("Set Instant boiler temperature for energy saving soft mode") + tr.bind
                    decimalPoint: 1
                    stepValue: 1
                }
                TechnicalCheckBoxRow {
                    id: softLights

                    objectName: "softLights"
                    width: parent.width
                    visible: page.enabledShown && page.doorLight
                    label: qsTr("Lights enabled") + tr.bind
                    description: qsTr("Machine lights enabled in Soft Mode") + tr.bind
                }
                TechnicalComboBoxWithDialogRow {
                    id: softBrightness

                    objectName: "softBrightness"
                    width: parent.width
                    visible: page.enabledShown
                    label: qsTr("Display Brightness") + tr.bind
                    description: qsTr("Display brightness value applied in Soft Mode") + tr.bind
                    dialogTitle: description
                    model: page.brightnessTypes
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                }

                Heading {
                    objectName: "deepModeHeading"
                    width: parent.width
                    visible: page.enabledShown
                    label: qsTr("Deep Mode") + ":" + tr.bind
                    description: qsTr("Deep Mode energy saving is defined from timebands and can NOT be woken up from user")
                                 + tr.bind
                }
                TechnicalPickerWithKeypadRow {
                    id: wakeUpFromDeep

                    objectName: "wakeUpFromDeep"
                    width: parent.width
                    visible: page.enabledShown
                    label: qsTr("Wake up time from Deep [mins]") + tr.bind
                    description: qsTr("Set time to start heating boiler before the end of Deep timeband") + tr.bind
                }
                TechnicalPickerWithKeypadRow {
                    id: deepEspresso

                    objectName: "deepEspressoTemperature"
                    width: parent.width
                    visible: page.enabledShown && page.espressoBoiler && !switchOffBoiler.checked
                    label: qsTr("Boiler espresso Temperature [°C]") + tr.bind
                    description: qsTr("Set boiler temperature for energy saving deep mode") + tr.bind
                    decimalPoint: 1
                    stepValue: 1
                    // Never above the soft mode's temperature shown.
                    max: softEspresso.value
                }
                TechnicalPickerWithKeypadRow {
                    id: deepInstant

                    objectName: "deepInstantTemperature"
                    width: parent.width
                    visible: page.enabledShown && page.instantBoiler && !switchOffBoiler.checked
                    label: qsTr("Instant Boiler Temperature [°C]") + tr.bind
                    description: qsTr("Set Instant boiler temperature for energy saving deep mode") + tr.bind
                    decimalPoint: 1
                    stepValue: 1
                    max: softInstant.value
                }
                TechnicalCheckBoxRow {
                    id: deepLights

                    objectName: "deepLights"
                    width: parent.width
                    visible: page.enabledShown && page.doorLight
                    label: qsTr("Lights enabled") + tr.bind
                    description: qsTr("Machine lights enabled in Deep Mode") + tr.bind
                }
                TechnicalComboBoxWithDialogRow {
                    id: deepBrightness

                    objectName: "deepBrightness"
                    width: parent.width
                    visible: page.enabledShown
                    label: qsTr("Display Brightness") + tr.bind
                    description: qsTr("Display brightness value applied in Deep Mode") + tr.bind
                    dialogTitle: description
                    model: page.brightnessTypes
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                }
                TechnicalCheckBoxRow {
                    id: switchOffBoiler

                    objectName: "switchOffBoiler"
                    width: parent.width
                    visible: page.enabledShown
                    label: qsTr("Switch off the boiler") + tr.bind
                    description: qsTr("Machine switch off the boiler in Deep Mode") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: switchOffFan

                    objectName: "switchOffFan"
                    width: parent.width
                    visible: page.enabledShown
                    label: qsTr("Switch off the fan") + tr.bind
                    description: qsTr("Machine switch off the fan in Deep Mode") + tr.bind
                }

                Heading {
                    objectName: "selfModeHeading"
                    width: parent.width
                    visible: page.enabledShown
                    label: qsTr("Self Mode") + ":" + tr.bind
                    description: qsTr("Self Mode manage machine between Soft Mode and Normal Mode") + tr.bind
                }
                TechnicalPickerWithKeypadRow {
                    id: salesThreshold

                    objectName: "salesThreshold"
                    width: parent.width
                    visible: page.enabledShown
                    label: qsTr("Sales/h threshold : ") + tr.bind
                    description: qsTr("Set the Sales/h threshold to switch from Soft Mode to normal use") + tr.bind
                }

                // The off mode's rows: never shown, their values pass through.
                Heading {
                    objectName: "offModeHeading"
                    width: parent.width
                    visible: false
                    label: qsTr("Machine Off Mode") + ":" + tr.bind
                    description: qsTr("Machine Off Mode energy saving: the boiler heating is switched off with anti-ICE functionality")
                                 + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: offLights

                    objectName: "offLights"
                    width: parent.width
                    visible: false
                    label: qsTr("Lights enabled") + tr.bind
                    description: qsTr("Machine lights enabled in Machine Off Mode") + tr.bind
                }
                TechnicalPickerWithKeypadRow {
                    id: wakeUpFromOff

                    objectName: "wakeUpFromOff"
                    width: parent.width
                    visible: false
                    label: qsTr("Wake up time from Off [mins]") + tr.bind
                    description: qsTr("Set time to start heating boiler before the end of Off timeband") + tr.bind
                }
                TechnicalComboBoxWithDialogRow {
                    id: offBrightness

                    objectName: "offBrightness"
                    width: parent.width
                    visible: false
                    label: qsTr("Display Brightness") + tr.bind
                    description: qsTr("Display brightness value applied in Off Mode") + tr.bind
                    dialogTitle: description
                    model: page.brightnessTypes
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                }

                // Wrapped onto a second line where the page is too narrow for all of them.
                Flow {
                    objectName: "energySavingButtons"
                    width: parent.width
                    spacing: 20

                    TechnicalButton {
                        objectName: "energySavingSave"
                        width: 240
                        height: 100
                        enabled: page.modified
                        text: qsTr("Save") + tr.bind
                        onClicked: page.store()
                    }
                    TechnicalButton {
                        objectName: "energySavingDiscard"
                        width: 240
                        height: 100
                        enabled: page.modified
                        text: qsTr("Discard") + tr.bind
                        onClicked: page.reload()
                    }
                    TechnicalButton {
                        objectName: "energySavingResetCommon"
                        width: 400
                        height: 100
                        enabled: page.differentFromCommon
                        text: qsTr("Reset to commonly") + "\n" + qsTr("used values") + tr.bind
                        onClicked: page.askReset()
                    }
                    TechnicalButton {
                        objectName: "energySavingResetFactory"
                        width: 400
                        height: 100
                        visible: page.debugMode
                        enabled: page.modified
                        text: qsTr("Reset to factory") + tr.bind
                        onClicked: page.resetToFactory()
                    }
                }
            }
        }
    }
}
