import QtQuick 2.15
import com.zt 1.0

// Chooses and deletes the web UI's configuration files.
GuiCustomizationSelect {
    objectName: "webuiCustomConfigSelect"
    fileModel: customization ? customization.webuiCustomConfigFiles : []
    currentFile: customization ? customization.webuiCustomConfigFileName : ""
    selectAction: function(index) { return customization.selectWebuiCustomConfig(index) }
    deleteAction: function(index) { return customization.deleteWebuiCustomConfig(index) }
    duplicateAction: null
}
