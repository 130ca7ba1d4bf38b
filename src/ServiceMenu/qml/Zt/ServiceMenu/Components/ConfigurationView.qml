import QtQuick 2.15
import com.zt 1.0

// A technician page that opens only with a configuration loaded; touching it without one asks the frame for a
// configuration (a toast where no frame asks).
BaseView {
    id: page

    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property var currentConfig: hasConfiguration ? configurationManager.configuration : null
    readonly property var generalSettings: currentConfig ? currentConfig.generalSettings : null
    // What else the page needs with a configuration, and the toast shown when that is missing.
    property bool extraCondition: true
    property string extraRefusal: ""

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

    availabilityCondition: hasConfiguration && extraCondition
    onAvailabilityErrorTriggered: {
        if (!hasConfiguration || extraCondition)
            askForConfiguration()
        else if (extraRefusal !== "")
            guiManager.displayToast(extraRefusal)
    }
}
