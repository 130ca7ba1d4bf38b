import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Favorites" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionFavorites
    title: qsTr("Favorites") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
