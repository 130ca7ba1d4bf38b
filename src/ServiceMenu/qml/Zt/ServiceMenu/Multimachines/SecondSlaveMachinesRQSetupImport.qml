import QtQuick 2.15
import com.zt 1.0

// The second RQ slave's set-up import.
SlaveMachinesRQSetupImport {
    objectName: "secondSlaveMachinesRQSetupImport"
    action: MenuItem.ActionImportSecondSlaveMachinesRQSetup
    title: qsTr("Import RQ second slave machine setup on USB") + tr.bind
    slaveMachine: BaseSlaveMachine.SecondSlaveMachine
    hidden: !(typeof guiSettings !== "undefined" && guiSettings !== null && guiSettings.hasSecondSlaveMachineSupport)
}
