import QtQuick 2.15
import com.zt 1.0
import "Components"

// Writes the logs and the system's state into a folder of the USB stick.
BaseView {
    id: root

    action: MenuItem.ActionDevelopmentExport
    title: qsTr("Export Logs") + tr.bind
    subtitle: qsTr("Export logs, dmesg...") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_out.png"
    saveDiscardVisible: false

    content: Component {
        UsbFolderOperationContent {
            objectName: "developmentExport"
            description: qsTr("Choose the folder where to export all files.") + tr.bind
            buttonText: qsTr("Export") + tr.bind
            successText: qsTr("Files exported") + tr.bind
            failureText: qsTr("Can't export files") + tr.bind
            behindWait: true
            operation: function(folder) { return monitoringTools.exportSystemState(folder) }
        }
    }
}
