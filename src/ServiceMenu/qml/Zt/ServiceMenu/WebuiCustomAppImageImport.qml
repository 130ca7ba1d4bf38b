import QtQuick 2.15
import com.zt 1.0

// Imports a web UI application image from the USB stick; the copy runs behind the please-wait panel.
GuiCustomizationImport {
    objectName: "webuiCustomAppImageImport"
    action: MenuItem.ActionImportGuiAppImage
    title: qsTr("Import") + tr.bind
    descriptionText: qsTr("Select the WebUI image file to be imported") + tr.bind
    importAction: function(file) { return customization.importWebuiCustomAppImage(file) }
    fileFilters: customization ? customization.webuiCustomAppImageFileFilters : []
    importedText: qsTr("WebUI image file imported") + tr.bind
    waitText: qsTr("Copying WebUI image file\nPlease wait...") + tr.bind
}
