import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The automatic test page: an empty page, open in debug builds only.
ConfigurationView {
    id: root

    readonly property bool debugMode: typeof isDebugMode !== "undefined" && isDebugMode === true

    objectName: "automaticTestView"
    action: MenuItem.ActionAutomaticTest
    title: qsTr("Automatic test") + tr.bind
    availabilityCondition: hasConfiguration && debugMode
    onAvailabilityErrorTriggered: {
        if (!hasConfiguration)
            askForConfiguration()
        else
            guiManager.displayToast(qsTr("Not implemented yet") + tr.bind)
    }

    content: TechnicalPageContent {}
}
