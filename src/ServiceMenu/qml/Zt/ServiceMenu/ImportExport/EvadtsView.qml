import QtQuick 2.15
import com.zt 1.0

// The EVA-DTS export level: to a file on the USB stick, or the audit port's settings.
MenuNode {
    action: MenuItem.ActionEvadts
    title: qsTr("EVA-DTS export ") + tr.bind
    subtitle: qsTr("Export EVA-DTS data to file or serial port") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_out.png"

    EvadtsFileExportView {}
    EvadtsSerialExportView {}
}
