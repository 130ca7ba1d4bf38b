import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Espresso" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionEspressoSettings
    title: qsTr("Espresso") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
