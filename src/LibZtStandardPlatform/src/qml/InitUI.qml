import QtQuick 2.15
import com.zt.controls 1.0

// The start-up screen: version, simulation and identity lines and, in debug builds, the progress checklist.
Item {
    id: initUi

    property string cpuStateString: qsTr("Starting") + "..." + tr.bind
    property string initStateString: qsTr("Starting") + "..." + tr.bind

    readonly property QtObject layout: window.appLayout
    readonly property QtObject loading: guiManager ? guiManager.initLoadingModule : null
    readonly property bool showCounters: configurationManager && configurationManager.hasConfiguration
                                         && configurationManager.configuration.generalSettings.showCountersPowerOn

    // One entry per shown line: its key, its text and, for the checklist, whether its box is checked.
    readonly property var lines: {
        var result = []
        function add(key, text, checked) {
            result.push({ "key": key, "text": text, "checkable": checked !== undefined, "checked": !!checked })
        }
        add("version", qsTr("Software version") + tr.bind + " : " + applicationVersionString)
        if (isSimulateActuatorBoard && isSimulatingColdProducts)
            add("simulation", qsTr("Simulating ActuatorBoard and ColdProducts!") + tr.bind)
        else if (isSimulateActuatorBoard)
            add("simulation", qsTr("Simulating ActuatorBoard!") + tr.bind)
        else if (isSimulatingColdProducts)
            add("simulation", qsTr("Simulating ColdProducts!") + tr.bind)
        if (isFieldTestLogEnabled)
            add("trace", qsTr("(Trace logging active)") + tr.bind)
        if (isLabTestFlagEnabled)
            add("labTest", qsTr("(LAB TEST)") + tr.bind)
        if (isDebugMode)
            add("debugBuild", qsTr("Debug build!") + tr.bind)
        if (machine) {
            add("voltage", qsTr("Supply Voltage") + tr.bind + " : " + machine.voltageToString(machine.supplyVoltage))
            if (guiSettings.hasHydraulicCircuitSelection)
                add("circuit", qsTr("Hydraulic Circuit") + tr.bind + " : "
                    + machine.hydraulicCircuitToString(machine.hydraulicCircuit))
            add("machineId", qsTr("Machine ID") + tr.bind + " : " + machine.machineAssetNumber)
            add("machineSn", qsTr("Machine SN") + tr.bind + " : " + machine.machineSerialNumber)
            add("machineName", qsTr("Machine name") + tr.bind + " : " + machine.machineName)
        }
        if (!isDebugMode) {
            add("initialization", qsTr("Machine initialization") + tr.bind + " - " + qsTr("Please wait...") + tr.bind)
        } else {
            add("initState", qsTr("Current init state") + tr.bind + " : " + initStateString)
            add("cpuState", qsTr("Current CPU state") + tr.bind + " : " + cpuStateString)
            var module = loading
            add("machineDbLoaded", qsTr("Machine database loaded") + tr.bind, module && module.machineDbLoaded)
            add("configurationLoaded", qsTr("Configuration loaded") + tr.bind, module && module.configurationLoaded)
            add("commWithABDone", qsTr("Communication with ActuatorBoard started") + tr.bind,
                module && module.commWithABDone)
            add("parametersSent", qsTr("Parameters sent to ActuatorBoard") + tr.bind, module && module.parametersSent)
            add("initializationDone", qsTr("Initialization done") + tr.bind, module && module.initializationDone)
        }
        if (showCounters && machine)
            add("counters", qsTr("Total counters") + tr.bind + " : " + machine.totalErogationCount)
        return result
    }

    Image {
        anchors.fill: parent
        source: guiCustomization && guiCustomization.backgroundSource ? guiCustomization.backgroundSource : ""
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }

    Column {
        id: initLines

        objectName: "initLines"
        x: initUi.layout ? initUi.layout.initUITextLeftMargin : 20
        y: initUi.layout ? initUi.layout.initUITextTopMargin : 20
        width: initUi.layout && initUi.layout.initMachineUiWidth > 0 ? initUi.layout.initMachineUiWidth
                                                                   : initUi.width - 2 * x
        spacing: 10

        Repeater {
            model: initUi.lines

            Row {
                readonly property string text: modelData.text
                readonly property bool checkable: modelData.checkable
                readonly property bool checked: modelData.checked

                objectName: "initLine_" + modelData.key
                spacing: 12

                ZTCheckBox {
                    objectName: "initCheck_" + modelData.key
                    visible: modelData.checkable
                    checked: modelData.checked
                    enabled: false
                    anchors.verticalCenter: parent.verticalCenter
                }

                Text {
                    width: initLines.width - (modelData.checkable ? 60 : 0)
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.Wrap
                    color: "white"
                    style: Text.Outline
                    styleColor: "black"
                    font.pixelSize: 30
                    text: modelData.text
                }
            }
        }
    }
}
