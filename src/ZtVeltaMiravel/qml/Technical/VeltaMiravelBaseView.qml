import QtQuick 2.15
import com.zt 1.0
import Zt.ServiceMenu 1.0

// The family's technician page: a module page that opens with a configuration and, where it asks so, without an
// actuator-board failure; touching it while it does not open asks for a configuration or shows the reason.
BaseView {
    id: page

    // The page needs the actuator board working.
    property bool needsBoard: false
    // What else the page needs, and the text shown when that is missing.
    property bool extraCondition: true
    property string extraRefusal: ""
    // Shown in place of the question for a configuration when the page has its own text for that.
    property string noConfigurationRefusal: ""

    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property var configuration: hasConfiguration ? configurationManager.configuration : null
    readonly property var physicalMachine: configuration ? configuration.physicalMachine : null
    readonly property var machineSettings: configuration ? configuration.machineSettings : null
    readonly property bool boardFailure: {
        if (typeof machine === "undefined" || machine === null)
            return false
        void machine.activeFailuresList
        return machine.isFailureActive(32775) || machine.isFailureActive(32855)
    }
    readonly property string refusal: !hasConfiguration ? ""
                                      : needsBoard && boardFailure
                                        ? qsTr("Not available because of Machine control board error") + tr.bind
                                        : !extraCondition ? extraRefusal : ""

    availabilityCondition: hasConfiguration && !(needsBoard && boardFailure) && extraCondition

    onAvailabilityErrorTriggered: {
        if (!hasConfiguration && noConfigurationRefusal !== "")
            guiManager.displayToast(noConfigurationRefusal)
        else if (!hasConfiguration)
            askForConfiguration()
        else if (refusal !== "")
            guiManager.displayToast(refusal)
    }

    // The menu frame's question for a configuration, or its toast where no frame asks.
    function askForConfiguration() {
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function") {
            serviceMenuBase.askForConfigurationSelection()
            return
        }
        guiManager.displayToast(configurationManager.hasConfigurationGroup
                                ? qsTr("Please select a configuration") + tr.bind
                                : qsTr("Please select a configuration group and a configuration") + tr.bind)
    }

    function saveToast(success) {
        guiManager.serviceMenuModule.displaySaveToast(success)
    }
}
