import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Exact Change" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionCoinSettingsExactChangeSettings
    title: qsTr("Exact Change") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
