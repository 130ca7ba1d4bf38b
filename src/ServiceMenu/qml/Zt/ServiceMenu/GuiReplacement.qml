import QtQuick 2.15
import com.zt 1.0
import "GeneralSettings"

// The "GUI Replacement" menu level: the web UI's configuration files and application images.
ConfigurationMenuNode {
    objectName: "guiReplacement"
    action: MenuItem.ActionGuiReplacement
    title: qsTr("GUI Replacement") + tr.bind
    subtitle: qsTr("WebUI application images") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_gui.png"
}
