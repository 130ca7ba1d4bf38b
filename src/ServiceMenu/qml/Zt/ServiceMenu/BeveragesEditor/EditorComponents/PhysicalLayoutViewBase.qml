import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The menu page of a model's physical layout: title, the proposed configuration name and the availability
// (a configuration and what the model allows; otherwise the configuration choice or the refusal's toast).
BaseView {
    id: view

    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property QtObject layoutHelper: typeof beveragesEditor !== "undefined" && beveragesEditor
                                             ? beveragesEditor.physicalLayoutHelper : null
    // What the model's rules allow besides a configuration.
    property bool layoutAllowed: true
    // The configuration name the edited layout proposes (read on each layout change).
    property string proposedConfigurationName: ""

    function readProposedName() {
        var name = layoutHelper ? layoutHelper.configurationName : ""
        proposedConfigurationName = typeof name === "function" ? name.call(layoutHelper) : name
    }

    function askForConfiguration() {
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function") {
            serviceMenuBase.askForConfigurationSelection()
            return
        }
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(configurationManager.hasConfigurationGroup
                                    ? qsTr("Please select a configuration") + tr.bind
                                    : qsTr("Please select a configuration group and a configuration") + tr.bind)
    }

    action: MenuItem.ActionDrinkSettingsPhysicalLayoutItem
    //: title for physical layout menu edition
    title: qsTr("Physical Layout") + tr.bind
    //: subtitle for menu: Physical Layout
    subtitle: qsTr("Canisters, pumps, mixers") + tr.bind
    description: qsTr("Current : ") + proposedConfigurationName + tr.bind
    iconSource: "qrc:/com/zt/beverageseditor/gfx/icon_layout_header.png"
    availabilityCondition: hasConfiguration && layoutAllowed
    Component.onCompleted: readProposedName()
    onAvailabilityErrorTriggered: {
        if (!hasConfiguration)
            askForConfiguration()
        else if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(qsTr("Modification to the physical machine is not permitted") + tr.bind)
    }

    Connections {
        target: view.layoutHelper
        ignoreUnknownSignals: true

        function onPhysicalLayoutChanged() {
            view.readProposedName()
        }
    }
}
