import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The weekly energy-saving time bands of the configuration: the week editor over the energy-saving graph, saved
// and restored by the frame's Save and Discard.
ConfigurationView {
    id: root

    objectName: "energySavingTimeBands"
    action: MenuItem.ActionEnergySavingBands
    //: Energy saving page title for time bands
    title: qsTr("Time Bands") + tr.bind
    //: Energy saving page subtitle for time bands
    subtitle: qsTr("Energy Saving Time Band") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_clock.png"
    pageHeight: contentItem ? contentItem.implicitHeight : 0

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property alias graph: graph
            readonly property alias view: view

            modified: !graph.isInitialState

            onSave: view.save()
            onDiscard: view.discard()

            Column {
                width: parent.width
                spacing: 10

                TimeBandView {
                    id: view

                    objectName: "timeBandView"
                    width: parent.width
                    graph: graph
                }
                EnergySavingGraph {
                    id: graph

                    objectName: "energySavingGraph"
                    width: parent.width
                    height: 400
                    connectionsColor: "blue"
                }
            }
        }
    }
}
