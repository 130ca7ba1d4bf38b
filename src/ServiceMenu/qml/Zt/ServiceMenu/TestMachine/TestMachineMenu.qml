import QtQuick 2.15
import com.zt 1.0

// The "Test Machine" menu level of the technician menu; the definitions place it and may add entries below it.
MenuNode {
    action: MenuItem.ActionTest
    title: qsTr("Test Machine") + tr.bind
}
