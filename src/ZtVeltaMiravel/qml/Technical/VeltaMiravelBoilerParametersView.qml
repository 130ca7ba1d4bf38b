import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import Zt.ServiceMenu 1.0

// The boilers' set points, the boost on the first coffee, the high-altitude installation and, with the Tossani
// brewer, the brewers' boost thresholds, sent to the board on save. The ranges are the technician's parameter
// limits (ParametersRanges).
VeltaMiravelBaseView {
    id: root

    readonly property bool tossani: typeof machine !== "undefined" && machine !== null
                                    && machine.hydraulicCircuit === Machine.NewFenzoTossani

    objectName: "veltaMiravelBoilerParametersView"
    action: MenuItem.ActionBoilerParameters
    title: (tossani ? qsTr("Capsule type and set point boiler temperature") : qsTr("Boiler Temperature")) + tr.bind
    subtitle: qsTr("Boiler temperatures and boost") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property var settings: root.machineSettings
        readonly property var physical: root.physicalMachine
        readonly property bool tossaniBrewer: physical !== null && physical.hasTossaniBrewer
        readonly property var ranges: ParametersRanges
        readonly property var pickers: [espressoTemperature, boostTime, espressoBoostThreshold, tossaniBoostThreshold,
                                        instantTemperature]
        readonly property var checkBoxes: [highAltitude, tossaniBoost]

        modified: pickers.some(function(row) { return row.modified })
                  || checkBoxes.some(function(row) { return row.modified })

        function init() {
            if (!settings)
                return
            espressoTemperature.initialValue = settings.boilerEspressoTemperature / 10
            boostTime.initialValue = settings.espressoSettings.firstCoffeeBoostTime / 100
            highAltitude.initialValue = settings.installationInQuote
            espressoBoostThreshold.initialValue = settings.espressoStartBoostTime(0)
            tossaniBoost.initialValue = settings.boostTossani
            tossaniBoostThreshold.initialValue = settings.espressoStartBoostTime(1)
            instantTemperature.initialValue = settings.instantSettings.boilerInstantTemperature / 10
            for (var row of pickers.concat(checkBoxes))
                row.reset()
        }

        onPageShown: init()
        onPageCompleted: init()
        onDiscard: init()
        onSave: {
            if (!settings) {
                root.saveToast(false)
                return
            }
            settings.boilerEspressoTemperature = Math.round(espressoTemperature.value * 10)
            settings.instantSettings.boilerInstantTemperature = Math.round(instantTemperature.value * 10)
            settings.installationInQuote = highAltitude.checked
            if (tossaniBrewer)
                settings.boostTossani = tossaniBoost.checked
            // Stores the machine, espresso and instant settings (the brewers' thresholds with the Tossani brewer)
            // and sends the boiler parameters.
            var saved = root.configuration.saveBoilerSettings(Math.round(boostTime.value * 100),
                                                              Math.round(espressoBoostThreshold.value),
                                                              Math.round(tossaniBoostThreshold.value))
            if (saved) {
                root.configuration.boilerParametersSettingsChanged()
                machine.erogationManager.sendInstallationInQuoteSetting()
                machine.updateCapsuleTypeToActuatorBoard()
            }
            root.saveToast(saved)
            if (saved)
                init()
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalPickerWithKeypadRow {
                id: espressoTemperature

                objectName: "espressoTemperature"
                width: parent.width
                visible: page.physical !== null && (page.physical.hasEspressoBoiler || !page.physical.hasInstantBoiler)
                label: (page.physical !== null && page.physical.boilerCount > 1 ? qsTr("Espresso boiler temperature")
                                                                                 : qsTr("Boiler temperature")) + tr.bind
                min: page.ranges.espressoTemp.min / 10
                max: page.ranges.espressoTemp.max / 10
                decimalPoint: 1
                stepValue: 0.5
                unitText: "°C"
            }
            TechnicalPickerWithKeypadRow {
                id: boostTime

                objectName: "firstCoffeeBoostTime"
                width: parent.width
                label: qsTr("Boost time on first coffee") + tr.bind
                min: page.ranges.boostTimeFirstCoffee.min / 100
                max: page.ranges.boostTimeFirstCoffee.max / 100
                decimalPoint: 1
                stepValue: 0.1
                unitText: qsTr("s") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: highAltitude

                objectName: "highAltitude"
                width: parent.width
                label: qsTr("High altitude installation") + tr.bind
            }
            TechnicalPickerWithKeypadRow {
                id: espressoBoostThreshold

                objectName: "espressoBoostThreshold"
                width: parent.width
                visible: page.tossaniBrewer
                label: qsTr("Espresso boost time threshold") + tr.bind
                min: page.ranges.boostTimeThresholdEspresso.min
                max: page.ranges.boostTimeThresholdEspresso.max
                decimalPoint: 0
                stepValue: 1
                unitText: qsTr("min") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: tossaniBoost

                objectName: "tossaniBoost"
                width: parent.width
                visible: page.tossaniBrewer
                label: qsTr("Tossani espresso boost") + tr.bind
            }
            TechnicalPickerWithKeypadRow {
                id: tossaniBoostThreshold

                objectName: "tossaniBoostThreshold"
                width: parent.width
                visible: page.tossaniBrewer
                label: qsTr("Tossani espresso boost time threshold") + tr.bind
                min: page.ranges.boostTimeThresholdEspresso.min
                max: page.ranges.boostTimeThresholdEspresso.max
                decimalPoint: 0
                stepValue: 1
                unitText: qsTr("min") + tr.bind
            }
            TechnicalPickerWithKeypadRow {
                id: instantTemperature

                objectName: "instantTemperature"
                width: parent.width
                visible: page.physical !== null && page.physical.hasInstantBoiler && page.physical.boilerCount > 1
                label: qsTr("Instant boiler temperature") + tr.bind
                min: page.ranges.instantTemp.min / 10
                max: page.ranges.instantTemp.max / 10
                decimalPoint: 1
                stepValue: 0.5
                unitText: "°C"
            }
        }
    }
}
