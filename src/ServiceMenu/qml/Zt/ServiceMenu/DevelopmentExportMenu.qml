import QtQuick 2.15
import com.zt 1.0
import "Components"

// Writes the technician menu tree as a text file into a folder of the USB stick.
BaseView {
    id: root

    action: MenuItem.ActionExportMenu
    title: qsTr("Export menu") + tr.bind
    subtitle: qsTr("Export menu tree in a file") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_out.png"
    saveDiscardVisible: false

    content: Component {
        UsbFolderOperationContent {
            objectName: "menuExport"
            description: qsTr("Choose the folder where to export the menu") + tr.bind
            buttonText: qsTr("Export to Text File") + tr.bind
            successText: qsTr("Export menu complete") + tr.bind
            failureText: qsTr("Failed to export") + tr.bind
            operation: function(folder) {
                if (typeof logger !== "undefined" && logger)
                    logger.qmlEventLogParameter(qsTr("export menu to file") + tr.bind)
                return serviceMenuTree.toFile(folder, "txt")
            }
        }
    }
}
