import QtQuick 2.15
import com.zt 1.0

// The "Sugar For All Recipes" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionBatchSugarView
    title: qsTr("Sugar For All Recipes") + tr.bind
    saveDiscardVisible: false
}
