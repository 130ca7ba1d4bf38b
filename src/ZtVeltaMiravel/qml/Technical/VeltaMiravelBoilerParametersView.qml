import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import Zt.ServiceMenu 1.0

// The boilers' set points, the boost on the first coffee and the high-altitude installation, sent to the board on
// save.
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

        modified: espressoTemperature.modified || boostTime.modified || highAltitude.modified
                  || instantTemperature.modified

        function init() {
            if (!settings)
                return
            espressoTemperature.initialValue = settings.boilerEspressoTemperature / 10
            boostTime.initialValue = settings.espressoSettings.firstCoffeeBoostTime / 100
            highAltitude.initialValue = settings.installationInQuote
            instantTemperature.initialValue = settings.instantSettings.boilerInstantTemperature / 10
            for (var row of [espressoTemperature, boostTime, highAltitude, instantTemperature])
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
            var saved = root.configuration.saveMachineSettings()
                        && root.configuration.saveBoilerSettings(Math.round(boostTime.value * 100), 0, 0)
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
                min: 80
                max: 98
                decimalPoint: 1
                stepValue: 0.5
                unitText: "°C"
            }
            TechnicalPickerWithKeypadRow {
                id: boostTime

                objectName: "firstCoffeeBoostTime"
                width: parent.width
                label: qsTr("Boost time on first coffee") + tr.bind
                min: 0
                max: 10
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
                id: instantTemperature

                objectName: "instantTemperature"
                width: parent.width
                visible: page.physical !== null && page.physical.hasInstantBoiler && page.physical.boilerCount > 1
                label: qsTr("Instant boiler temperature") + tr.bind
                min: 70
                max: 98
                decimalPoint: 1
                stepValue: 0.5
                unitText: "°C"
            }
        }
    }
}
