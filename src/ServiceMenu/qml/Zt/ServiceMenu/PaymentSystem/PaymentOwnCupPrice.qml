import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Own Cup Price" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionOwnCupPrice
    title: qsTr("Own Cup Price") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
