import QtQuick 2.15
import com.zt 1.0

// Chooses and deletes the web UI's application images.
GuiCustomizationSelect {
    objectName: "webuiCustomAppImageSelect"
    action: MenuItem.ActionSelectGuiAppImage
    subtitle: qsTr("Choose a new WebUI application image") + tr.bind
    descriptionText: qsTr("Custom application image file provides a specific look and feel") + tr.bind
    fileModel: customization ? customization.webuiCustomAppImageFiles : []
    currentFile: customization ? customization.webuiCustomAppImageFileName : ""
    selectAction: function(index) { return customization.selectWebuiCustomAppImage(index) }
    deleteAction: function(index) { return customization.deleteWebuiCustomAppImage(index) }
    duplicateAction: null
}
