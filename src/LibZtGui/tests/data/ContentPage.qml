import QtQuick 2.15
import com.zt 1.0

// A page whose content exists only while the page asks for it, as the technician-menu pages do.
MenuPage {
    id: page

    property alias loader: loader
    property bool waitShown: false
    property int contentCreations: 0

    pageLoaded: loader.status === Loader.Ready
    onShowWaitMessage: waitShown = true
    onShowPageContent: waitShown = false

    Rectangle {
        objectName: "waitPopup"
        visible: page.waitShown
        width: 10
        height: 10
    }

    Loader {
        id: loader
        active: page.loadPage
        sourceComponent: Rectangle {
            width: 20
            height: 20
            Component.onCompleted: page.contentCreations++
        }
    }
}
