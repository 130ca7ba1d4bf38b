import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Class A+" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionClassAPlusSetting
    title: qsTr("Class A+") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
