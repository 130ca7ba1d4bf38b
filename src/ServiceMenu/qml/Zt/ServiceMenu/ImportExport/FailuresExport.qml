import QtQuick 2.15
import com.zt 1.0
import "../Components"

// Writes the failures' information into a folder of the USB stick.
BaseView {
    id: root

    action: MenuItem.ActionExportErrorLog
    title: qsTr("Failures Logs") + tr.bind
    subtitle: qsTr("Export failures information") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_out.png"
    saveDiscardVisible: false

    content: Component {
        UsbFolderOperationContent {
            objectName: "failuresExport"
            description: qsTr("Choose the folder where to export data") + tr.bind
            buttonText: qsTr("Export") + tr.bind
            successText: qsTr("Files exported") + tr.bind
            failureText: qsTr("Can't export files") + tr.bind
            operation: function(folder) { return monitoringTools.exportFailuresState(folder) }
        }
    }
}
