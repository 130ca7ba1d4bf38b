import QtQuick 2.15
import com.zt 1.0

// The "Machine Information" menu level: failures, statistics, favourites, identity and versions, as the
// definitions place them below it.
MenuNode {
    action: MenuItem.ActionMachineInfo
    title: qsTr("Machine Information") + tr.bind
    subtitle: qsTr("Failures, Statistics, Favorites, Information") + tr.bind
}
