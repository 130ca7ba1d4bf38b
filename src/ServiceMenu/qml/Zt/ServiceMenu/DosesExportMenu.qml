import QtQuick 2.15
import com.zt 1.0
import "Components"

// Writes the beverages' doses table as a CSV file into a folder of the USB stick.
BaseView {
    id: root

    action: MenuItem.ActionExportDosesTableMenu
    title: qsTr("Export doses table") + tr.bind
    subtitle: qsTr("Export doses table in a file") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_out.png"
    saveDiscardVisible: false

    content: Component {
        UsbFolderOperationContent {
            objectName: "dosesExport"
            description: qsTr("Choose the folder where to export the doses table") + tr.bind
            buttonText: qsTr("Export to CSV") + tr.bind
            successText: qsTr("Export doses complete") + tr.bind
            failureText: qsTr("Failed to export") + tr.bind
            operation: function(folder) { return fileSystemUtility.beveragesTableExporter.exportBeveragesToCSV(folder) }
        }
    }
}
