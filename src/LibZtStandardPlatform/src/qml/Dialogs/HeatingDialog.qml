import QtQuick 2.15
import com.zt 1.0

// The machine heats its boiler: one gauge with the boiler temperature in degrees.
MachineStateDialog {
    id: root

    readonly property QtObject configuration: configurationManager.hasConfiguration
        ? configurationManager.configuration : null
    readonly property QtObject physicalMachine: configuration ? configuration.physicalMachine : null
    readonly property bool readsInstantBoiler: physicalMachine !== null
        && (physicalMachine.hasInstantBoiler || physicalMachine.hasEspressoBoilerForInstant)
    // Tenths of a degree from the machine.
    readonly property real temperature: physicalMachine === null ? 0
        : (readsInstantBoiler ? machine.inputsCheck.iNBoilerMeasuredTemp
                              : machine.inputsCheck.eSBoilerMeasuredTemp) / 10
    readonly property real maximumTemperature: configuration
        ? configuration.machineSettings.boilerEspressoTemperature / 10 : HardwareSettings.MaxEsTempValue / 10

    onVisibleChanged: {
        if (visible)
            machine.inputsCheck.startReadingOnlyTemperatures()
        else
            machine.inputsCheck.stopReadingTimer()
    }

    content: Component {
        Item {
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: 30
                spacing: 20

                FixedCircleProgressBar {
                    objectName: "heatingGauge"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 280
                    height: 280
                    value: root.temperature
                    max: root.maximumTemperature

                    Text {
                        objectName: "heatingTemperatureText"
                        anchors.centerIn: parent
                        font.pixelSize: root.titleTextSize
                        color: root.textColor
                        text: Math.round(root.temperature) + "°"
                    }
                }

                Text {
                    objectName: "pleaseWaitText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: root.titleTextSize
                    color: root.textColor
                    text: qsTr("Please wait,") + tr.bind
                }

                Text {
                    objectName: "heatingText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: root.titleTextSize
                    color: root.textColor
                    text: qsTr("machine heating up") + tr.bind
                }
            }

            EnterTechnicalUiButton {}
        }
    }
}
