import QtQuick 2.15
import com.zt 1.0
import "../Cloud/Common"

// Orbix's download log, page by page.
ConnectivityLog {
    objectName: "orbixLog"
    action: MenuItem.ActionOrbixLog
    title: qsTr("Show Orbix log") + tr.bind
    subtitle: qsTr("Show download log") + tr.bind
    targetObject: typeof Orbix !== "undefined" && Orbix ? Orbix : null
}
