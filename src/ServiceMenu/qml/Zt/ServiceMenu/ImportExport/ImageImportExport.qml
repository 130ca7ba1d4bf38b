import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The machine's images against the USB stick.
BaseView {
    action: MenuItem.ActionImageImportExport
    title: qsTr("Images") + tr.bind
    subtitle: qsTr("Manage Image files") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_out.png"
    saveDiscardVisible: false

    content: Component {
        ImportExportTechnicalPageContent {
            objectName: "imageImportExport"
            machineFolder: typeof ImagesFolderPath !== "undefined" ? ImagesFolderPath : ""
            isImage: true
            supportedFiles: fileSystemUtility.supportedImageFiles
        }
    }
}
