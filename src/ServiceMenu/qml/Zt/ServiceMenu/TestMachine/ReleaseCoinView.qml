import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The coin release page: an empty page, open in debug builds only.
ConfigurationView {
    id: root

    readonly property bool debugMode: typeof isDebugMode !== "undefined" && isDebugMode === true

    objectName: "releaseCoinView"
    action: MenuItem.ActionReleaseCoin
    title: qsTr("Release Coin") + tr.bind
    subtitle: qsTr("Release Coin from tubes") + tr.bind
    availabilityCondition: hasConfiguration && debugMode
    onAvailabilityErrorTriggered: {
        if (!hasConfiguration)
            askForConfiguration()
        else
            guiManager.displayToast(qsTr("Not implemented yet") + tr.bind)
    }

    content: TechnicalPageContent {}
}
