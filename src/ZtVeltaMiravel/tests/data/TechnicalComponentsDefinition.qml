import QtQuick 2.15
import com.zt 1.0
import Zt.ServiceMenu 1.0
import "qrc:/Zt/ServiceMenu/Components"

// The tests' menu definition for the shared components: one page embedding each, as the family pages do.
Item {
    id: definition

    width: 1080
    height: 1920

    BaseView {
        menuIndex: 0
        action: MenuItem.ActionCleaning
        title: qsTr("Cleaning") + tr.bind
        saveDiscardVisible: true
        content: Component {
            CleaningComponent {
                objectName: "cleaningComponent"
            }
        }
    }

    BaseView {
        menuIndex: 1
        action: MenuItem.ActionPumpCalibration
        title: qsTr("Pump Calibration") + tr.bind
        content: Component {
            TechnicalPageContent {
                objectName: "pumpCalibrationPage"

                PumpsCalibrationView {
                    objectName: "boilerPumpCalibration"
                }
            }
        }
    }

    BaseView {
        menuIndex: 4
        action: MenuItem.ActionNozzleType
        title: qsTr("Nozzle") + tr.bind
        content: Component {
            PumpsNozzleCalibrationView {
                objectName: "nozzlePumpCalibration"
            }
        }
    }

    StatisticsView {
        menuIndex: 2
    }

    BaseView {
        menuIndex: 3
        action: MenuItem.ActionEnergySavingBands
        title: qsTr("Energy Saving Time Bands") + tr.bind
        content: Component {
            TechnicalPageContent {
                objectName: "timeBandPage"

                readonly property alias graph: graph
                readonly property alias view: view

                onSave: view.save()
                onDiscard: view.discard()

                Column {
                    width: parent.width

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
                    }
                }
            }
        }
    }
}
