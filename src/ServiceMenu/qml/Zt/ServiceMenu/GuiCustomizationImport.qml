import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Import Customization" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionImportGuiCustos
    title: qsTr("Import Customization") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
