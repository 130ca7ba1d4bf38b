import QtQuick 2.15
import com.zt 1.0

// The first RQ slave's set-up export.
SlaveMachinesRQSetupExport {
    objectName: "firstSlaveMachinesRQSetupExport"
    action: MenuItem.ActionExportFirstSlaveMachinesRQSetup
    title: qsTr("Export RQ first slave machine setup on USB") + tr.bind
    subtitle: title
    slaveMachine: BaseSlaveMachine.FirstSlaveMachine
}
