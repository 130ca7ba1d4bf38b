import QtQuick 2.15
import com.zt 1.0

// Imports a web UI configuration file from the USB stick.
GuiCustomizationImport {
    objectName: "webuiCustomConfigImport"
    importAction: function(file) { return customization.importWebuiCustomConfig(file) }
    fileFilters: customization ? customization.webuiCustomConfigFileFilters : ["*.json"]
}
