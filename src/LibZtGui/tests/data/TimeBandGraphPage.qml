import QtQuick 2.15
import TimeBandGraphTest 1.0

// The graph as the technician's time-band page places it, with the calls its buttons make.
Item {
    id: page

    TestTimeBandGraph {
        id: graph
        objectName: "graph"
        anchors.fill: parent
        connectionsColor: "blue"
    }

    function add() { graph.addStateClicked() }
    function remove() { graph.removeStateClicked() }
    function copyDay() { return graph.onCopyDayClicked() }
    function pasteDay(day) { return graph.pasteToDay(day) }
    // The confirmation dialog of "Paste to all days".
    function pasteToAllConfirmed() { graph.confirmed() }
}
