import QtQuick 2.15
import com.zt 1.0
import "../Components"

// A machine-information page that opens only with a configuration loaded; touching it without one asks the frame
// for a configuration (a toast where no frame asks).
BaseView {
    id: page

    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property var configuration: hasConfiguration ? configurationManager.configuration : null
    readonly property var generalSettings: configuration ? configuration.generalSettings : null
    readonly property var menuTree: typeof serviceMenuTree !== "undefined" ? serviceMenuTree : null

    // Closes the shared keyboard and keypad (a page left while one of them edits its field).
    function closeKeyboards() {
        if (typeof globalKeyboard !== "undefined" && globalKeyboard && globalKeyboard.visible)
            globalKeyboard.close()
        if (typeof globalKeypad !== "undefined" && globalKeypad && globalKeypad.visible)
            globalKeypad.close()
    }

    function toast(text) {
        guiManager.displayToast(text)
    }

    availabilityCondition: hasConfiguration

    onAvailabilityErrorTriggered: {
        if (hasConfiguration)
            return
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function") {
            serviceMenuBase.askForConfigurationSelection()
            return
        }
        toast(configurationManager.hasConfigurationGroup
              ? qsTr("Please select a configuration") + tr.bind
              : qsTr("Please select a configuration group and a configuration") + tr.bind)
    }
}
