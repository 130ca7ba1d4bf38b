import QtQuick 2.15
import com.zt 1.0

// The second RQ slave's set-up export.
SlaveMachinesRQSetupExport {
    objectName: "secondSlaveMachinesRQSetupExport"
    action: MenuItem.ActionExportSecondSlaveMachinesRQSetup
    title: qsTr("Export RQ second slave machine setup on USB") + tr.bind
    slaveMachine: BaseSlaveMachine.SecondSlaveMachine
    hidden: !(typeof guiSettings !== "undefined" && guiSettings !== null && guiSettings.hasSecondSlaveMachineSupport)
}
