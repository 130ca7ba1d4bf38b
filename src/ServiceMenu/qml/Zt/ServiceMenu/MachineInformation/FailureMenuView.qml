import QtQuick 2.15
import com.zt 1.0
import ".."

// The "Failures" menu level: the active failures, the failure history and the event history.
MenuNode {
    action: MenuItem.ActionFailures
    title: qsTr("Failures") + tr.bind

    FailureView {}
    FailureHistoryView {}
    EventHistory {}
}
