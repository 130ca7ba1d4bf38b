import QtQuick 2.15
import com.zt 1.0

// The "Export Customization" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionExportGuiCustos
    title: qsTr("Export Customization") + tr.bind
    saveDiscardVisible: false
}
