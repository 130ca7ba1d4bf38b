import QtQuick 2.15
import com.zt 1.0

// The "Executive" menu level of the technician menu; the definitions place it and may add entries below it.
MenuNode {
    action: MenuItem.PaymentExecutiveMenu
    title: qsTr("Executive") + tr.bind
}
