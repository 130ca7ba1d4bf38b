import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Custom Banner" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionCustomBannerSettings
    title: qsTr("Custom Banner") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
