import QtQuick 2.15
import com.zt 1.0

// The "Import Customization" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionImportGuiCustos
    title: qsTr("Import Customization") + tr.bind
    saveDiscardVisible: false
}
