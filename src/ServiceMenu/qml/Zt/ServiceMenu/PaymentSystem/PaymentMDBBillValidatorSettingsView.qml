import QtQuick 2.15
import com.zt 1.0

// The "Bill Validator" page of the technician menu, placed by the definitions.
MenuPage {
    action: MenuItem.ActionBillValidatorSettings
    title: qsTr("Bill Validator") + tr.bind
    saveDiscardVisible: false
}
