import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Export Customization" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionExportGuiCustos
    title: qsTr("Export Customization") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
