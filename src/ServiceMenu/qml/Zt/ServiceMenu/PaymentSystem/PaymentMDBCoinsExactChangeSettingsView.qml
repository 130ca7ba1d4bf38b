import QtQuick 2.15
import com.zt 1.0

// The "Exact Change" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionCoinSettingsExactChangeSettings
    title: qsTr("Exact Change") + tr.bind
    saveDiscardVisible: false
}
