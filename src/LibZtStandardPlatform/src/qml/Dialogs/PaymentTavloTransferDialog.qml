import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0

// The progress of a file transfer with the Tavlo device over Hi; held a moment at its last progress once it ends.
ZTProgressDialog {
    id: root

    readonly property QtObject hiManager: typeof payment !== "undefined" && payment !== null ? payment.hiManager : null
    readonly property bool transferring: hiManager !== null
        && (hiManager.state === HiManager.Sending || hiManager.state === HiManager.Receiving)
    // How long the dialog stays after a transfer ends, in ms.
    readonly property alias holdInterval: holdTimer.interval
    readonly property alias holding: holdTimer.running

    function followState() {
        if (transferring) {
            holdTimer.stop()
            title = (hiManager.state === HiManager.Sending ? qsTr("Sending data to Hi device")
                                                            : qsTr("Receiving data from Hi device")) + tr.bind
            currentValue = Qt.binding(function() { return root.hiManager ? root.hiManager.fileTransferProgress : 0 })
            show()
        } else if (visible && !holdTimer.running) {
            // The bar stays where the transfer left it.
            currentValue = currentValue
            holdTimer.start()
        }
    }

    Connections {
        target: root.hiManager

        function onStateChanged() {
            root.followState()
        }
    }

    Timer {
        id: holdTimer

        interval: 1000
        onTriggered: root.close()
    }
}
