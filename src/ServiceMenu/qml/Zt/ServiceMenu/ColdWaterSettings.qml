import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Cold Water" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionColdWaterSettings
    title: qsTr("Cold Water") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
