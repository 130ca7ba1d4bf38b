import QtQuick 2.15
import com.zt 1.0

// The "Weather And News Feeds" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionTextFeed
    title: qsTr("Weather And News Feeds") + tr.bind
    saveDiscardVisible: false
}
