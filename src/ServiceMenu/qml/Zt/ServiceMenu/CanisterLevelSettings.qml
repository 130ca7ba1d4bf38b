import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Canister Levels" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionCanisterLevelSettings
    title: qsTr("Canister Levels") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
