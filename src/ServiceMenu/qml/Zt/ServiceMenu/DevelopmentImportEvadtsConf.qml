import QtQuick 2.15
import com.zt 1.0
import "Components"

// Parses an EVA-DTS configuration report file of the USB stick.
BaseView {
    id: root

    action: MenuItem.ActionImportEvadtsConf
    title: qsTr("Import EVA-DTS configuration report") + tr.bind
    subtitle: qsTr("Import EVA-DTS configuration report from USB") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_out.png"
    saveDiscardVisible: false

    content: Component {
        UsbFolderOperationContent {
            objectName: "evadtsConfigurationImport"
            description: qsTr("Choose the EVADTS configuration file to import") + tr.bind
            buttonText: qsTr("Parse File") + tr.bind
            successText: qsTr("Configuration parsing successful") + tr.bind
            failureText: qsTr("Failed to parse configuration file") + tr.bind
            fileOperation: true
            operation: function(file) {
                return typeof evadtsConfigurationReportHandler !== "undefined" && evadtsConfigurationReportHandler !== null
                        && evadtsConfigurationReportHandler.handleReportFile(file)
            }
        }
    }
}
