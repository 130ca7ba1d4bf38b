import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Release Coins" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionReleaseCoin
    title: qsTr("Release Coins") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
