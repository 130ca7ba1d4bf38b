import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// The "Tavlo Images Export" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionTavloImagesExport
    title: qsTr("Tavlo Images Export") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
