import QtQuick 2.15
import com.zt 1.0

// The first RQ slave's set-up import.
SlaveMachinesRQSetupImport {
    objectName: "firstSlaveMachinesRQSetupImport"
    action: MenuItem.ActionImportFirstSlaveMachinesRQSetup
    title: qsTr("Import RQ first slave machine setup on USB") + tr.bind
    slaveMachine: BaseSlaveMachine.FirstSlaveMachine
}
