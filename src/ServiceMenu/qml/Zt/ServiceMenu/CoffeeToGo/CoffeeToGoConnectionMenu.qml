import QtQuick 2.15
import com.zt 1.0

// The "Coffee To Go Module" menu level of the technician menu; the definitions place it and may add entries below it.
MenuNode {
    action: MenuItem.ActionCoffeeToGoConnectionMenu
    title: qsTr("Coffee To Go Module") + tr.bind
}
