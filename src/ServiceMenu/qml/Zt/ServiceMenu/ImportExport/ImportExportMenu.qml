import QtQuick 2.15
import com.zt 1.0

// The "Import/Export" menu level: EVA-DTS reports, media, complete backups and failure logs between the machine
// and a USB stick. The definitions place it and may add entries below these.
MenuNode {
    action: MenuItem.ActionImportExport
    title: qsTr("Import/Export") + tr.bind
    subtitle: qsTr("Statistics, Files and Packages") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_out.png"

    EvadtsView {}
    VideoImportExport {}
    ImageImportExport {}
    EnvironmentImportExport {}
    FailuresExport {}
}
