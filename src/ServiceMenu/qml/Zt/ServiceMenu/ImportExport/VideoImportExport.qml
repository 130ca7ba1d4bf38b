import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The machine's videos against the USB stick.
BaseView {
    action: MenuItem.ActionVideoImportExport
    title: qsTr("Videos") + tr.bind
    subtitle: qsTr("Manage Video files") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_out.png"
    saveDiscardVisible: false

    content: Component {
        ImportExportTechnicalPageContent {
            objectName: "videoImportExport"
            machineFolder: typeof VideosFolderPath !== "undefined" ? VideosFolderPath : ""
            isImage: false
            supportedFiles: fileSystemUtility.supportedVideoFiles
        }
    }
}
