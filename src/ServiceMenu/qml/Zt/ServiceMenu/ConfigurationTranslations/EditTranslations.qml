import QtQuick 2.15
import com.zt 1.0

// The "Edit Translations" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionEditTranslations
    title: qsTr("Edit Translations") + tr.bind
    saveDiscardVisible: false
}
