import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Languages" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionLanguages
    title: qsTr("Languages") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
