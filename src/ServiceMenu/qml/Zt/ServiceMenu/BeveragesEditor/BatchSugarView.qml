import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Sugar For All Recipes" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionBatchSugarView
    title: qsTr("Sugar For All Recipes") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
