import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Weather And News Feeds" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionTextFeed
    title: qsTr("Weather And News Feeds") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
