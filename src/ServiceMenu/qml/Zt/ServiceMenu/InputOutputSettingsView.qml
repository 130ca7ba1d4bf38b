import QtQuick 2.15
import com.zt 1.0
import "Components"

// An input or output settings page of the machine settings: it opens with a configuration and what else it names;
// touching it while it does not open asks for a configuration or shows the reason. Its body reaches the
// configuration's settings objects and the dispensing manager through it.
BaseView {
    id: page

    // What else the page needs, and the text shown when that is missing (none: nothing is shown).
    property bool extraCondition: true
    property string extraRefusal: ""

    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property var configuration: hasConfiguration ? configurationManager.configuration : null
    readonly property var physicalMachine: configuration ? configuration.physicalMachine : null
    readonly property var machineSettings: configuration ? configuration.machineSettings : null
    readonly property var generalSettings: configuration ? configuration.generalSettings : null
    readonly property var machineHub: typeof machine !== "undefined" ? machine : null
    readonly property var erogationManager: machineHub ? machineHub.erogationManager : null
    readonly property var hardware: typeof guiSettings !== "undefined" ? guiSettings : null

    function askForConfiguration() {
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function") {
            serviceMenuBase.askForConfigurationSelection()
            return
        }
        toast(configurationManager.hasConfigurationGroup
              ? qsTr("Please select a configuration") + tr.bind
              : qsTr("Please select a configuration group and a configuration") + tr.bind)
    }

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(text)
    }

    function saveToast(success) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.serviceMenuModule.displaySaveToast(success)
    }

    function discardToast(success) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.serviceMenuModule.displayDiscardToast(success)
    }

    // One event-log line with the page's fixed text.
    function logEvent(text) {
        if (typeof logger !== "undefined" && logger)
            logger.qmlEventLogParameter(text)
    }

    availabilityCondition: hasConfiguration && extraCondition
    onAvailabilityErrorTriggered: {
        if (!hasConfiguration)
            askForConfiguration()
        else if (!extraCondition && extraRefusal !== "")
            toast(extraRefusal)
    }
}
