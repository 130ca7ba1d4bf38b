import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The calibration of the instant boiler's pumps: the hot-water pump at its two speeds on a machine without nozzle
// types, else each pump with its nozzle. Save refuses while a pump whose nozzle changed still waits for its
// calibration, and names those pumps.
ConfigurationView {
    id: root

    readonly property var physical: currentConfig ? currentConfig.physicalMachine : null
    readonly property bool instantBoiler: physical !== null && physical.hasInstantBoiler
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null

    objectName: "pumpCalibration"
    action: MenuItem.ActionPumpCalibration
    title: qsTr("Pump calibrations") + tr.bind
    subtitle: qsTr("Pump calibrations") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_valve.png"
    saveDiscardVisible: true
    hidden: !instantBoiler
    availabilityCondition: hasConfiguration && instantBoiler
    pageHeight: contentItem ? contentItem.implicitHeight : 0

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property bool nozzles: root.physical !== null && root.physical.hasNozzleType
            readonly property Item calibration: calibrationLoader.item

            modified: calibration !== null && calibration.modified === true

            onVisibleChanged: {
                if (!visible && root.editor)
                    root.editor.resetPumpsCalibration()
            }
            onSave: {
                if (!root.editor)
                    return
                if (root.editor.hasCalibrationToDo()) {
                    guiManager.displayToast(qsTr("it is necessary to perform the calibration for the modified nozzles \n (")
                                            + root.editor.calibrationToDoInString() + ")" + tr.bind)
                    return
                }
                var saved = root.editor.savePumps()
                configurationManager.reloadPostEditor()
                guiManager.serviceMenuModule.displaySaveToast(saved)
                if (saved && calibration)
                    calibration.modified = false
            }
            onDiscard: {
                if (!root.editor)
                    return
                root.editor.resetCalibrationToDo()
                root.editor.discardPhysicalLayout()
                if (calibration)
                    calibration.modified = false
            }

            Loader {
                id: calibrationLoader

                objectName: "pumpCalibrationLoader"
                width: parent.width
                sourceComponent: page.nozzles ? nozzleCalibration : boilerCalibration
            }

            Component {
                id: boilerCalibration

                PumpsCalibrationView {
                    objectName: "boilerPumpCalibration"
                    lowDose: root.physical ? root.physical.calibrationInstantLowDoseValue : 1
                    highDose: root.physical ? root.physical.calibrationInstantHighDoseValue : 2
                }
            }

            Component {
                id: nozzleCalibration

                PumpsNozzleCalibrationView {
                    objectName: "nozzlePumpCalibration"
                }
            }
        }
    }
}
