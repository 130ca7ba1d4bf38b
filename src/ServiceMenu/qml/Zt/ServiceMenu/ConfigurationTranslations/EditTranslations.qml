import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The "Edit Translations" page of the technician menu, placed by the definitions.
BaseView {
    action: MenuItem.ActionEditTranslations
    title: qsTr("Edit Translations") + tr.bind
    content: Component {
        TechnicalPageContent {}
    }
}
