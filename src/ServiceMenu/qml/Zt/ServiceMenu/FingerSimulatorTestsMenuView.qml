import QtQuick 2.15
import com.zt 1.0

// The finger simulator's menu level: the touch simulator page and the script import and export. Not on Windows,
// which has no touch simulator.
MenuNode {
    readonly property bool onWindows: typeof isWindows !== "undefined" && isWindows === true

    objectName: "fingerSimulatorTestsMenuView"
    action: MenuItem.ActionFingerSimulatorTestMenu
    title: qsTr("Finger simulator tests") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    availabilityCondition: !onWindows

    TouchSimulatorTest {
        action: MenuItem.ActionTouchSimulatorTest
    }
    SimulatorTestsImportExport {}
}
