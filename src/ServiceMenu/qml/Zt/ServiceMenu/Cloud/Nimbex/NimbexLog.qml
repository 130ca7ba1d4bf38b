import QtQuick 2.15
import com.zt 1.0
import "../Common"

// Nimbex Hub's connectivity log, page by page.
ConnectivityLog {
    objectName: "nimbexLog"
    action: MenuItem.ActionNimbexLog
    title: qsTr("Nimbex Hub logs") + tr.bind
    targetObject: typeof Nimbex !== "undefined" && Nimbex ? Nimbex : null
}
