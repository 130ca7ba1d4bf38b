import QtQuick 2.15
import com.zt 1.0

// The "Development" menu level: the logs, the system status, the environment variables, the end-of-line test
// switch, the finger simulator and the development exports. The log pages open in debug builds only, the system
// status on the board only.
MenuNode {
    id: node

    readonly property bool debugMode: typeof isDebugMode !== "undefined" && isDebugMode === true
    readonly property bool boardPlatform: typeof isBoardPlatform !== "undefined" && isBoardPlatform === true

    objectName: "developmentMenuView"
    action: MenuItem.ActionDevelopment
    title: qsTr("Development") + tr.bind
    subtitle: qsTr("generic SW development information") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"

    DevelopmentExportMenu {}
    DevelopmentShowLog {
        availabilityCondition: node.debugMode
    }
    FingerSimulatorTestsMenuView {}
    DevelopmentShowDMesg {
        availabilityCondition: node.debugMode
    }
    DevelopmentExport {}
    SystemStatusInfoView {
        availabilityCondition: node.boardPlatform
        onAvailabilityErrorTriggered: guiManager.displayToast(qsTr("Not available on this platform") + tr.bind)
    }
    TranslationImportExport {}
    DosesExportMenu {}
    MachineDatabaseExport {}
    EnvironmentVariableView {}
    DevelopmentImportEvadtsConf {
        availabilityCondition: node.debugMode
    }
    EndLineTestView {}
}
