import QtQuick 2.15
import com.zt 1.0

// The "Favorites" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionFavorites
    title: qsTr("Favorites") + tr.bind
    saveDiscardVisible: false
}
