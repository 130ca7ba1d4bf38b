import QtQuick 2.15
import com.zt 1.0
import "../Common"

// The integrated connectivity box's connectivity log, page by page.
ConnectivityLog {
    objectName: "televendLog"
    action: MenuItem.ActionTelevendLog
    title: qsTr("Integrated connectivity box logs") + tr.bind
    targetObject: typeof Televend !== "undefined" && Televend ? Televend : null
}
