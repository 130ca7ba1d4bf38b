import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Filling Canisters" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionFilling
    title: qsTr("Filling Canisters") + tr.bind
    subtitle: qsTr("Canisters filling") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
