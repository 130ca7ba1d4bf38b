import QtQuick 2.15
import com.zt 1.0
import "Components"

// Copies the machine database into a folder of the USB stick; not on a Windows release build.
BaseView {
    id: root

    action: MenuItem.ActionExportMachineDatabase
    title: qsTr("Export machine database") + tr.bind
    subtitle: qsTr("Export machine database") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_out.png"
    saveDiscardVisible: false
    availabilityCondition: !(typeof isWindows !== "undefined" && isWindows === true)
                           || (typeof isDebugMode !== "undefined" && isDebugMode === true)
    onAvailabilityErrorTriggered: guiManager.displayToast(qsTr("Not allowed on this operating system") + tr.bind)

    content: Component {
        UsbFolderOperationContent {
            objectName: "machineDatabaseExport"
            description: qsTr("Choose the folder where to export the machine database") + tr.bind
            buttonText: qsTr("Export machine database") + tr.bind
            successText: qsTr("Machine database exported") + tr.bind
            failureText: qsTr("Failed to export machine database") + tr.bind
            operation: function(folder) { return monitoringTools.exportMachineDatabase(folder) }
        }
    }
}
