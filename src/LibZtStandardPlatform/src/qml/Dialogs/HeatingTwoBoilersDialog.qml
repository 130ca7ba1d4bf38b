import QtQuick 2.15
import com.zt 1.0

// The machine heats its two boilers: a gauge for each, both up to the espresso boiler's temperature.
MachineStateDialog {
    id: root

    readonly property QtObject configuration: configurationManager.hasConfiguration
        ? configurationManager.configuration : null
    readonly property real espressoTemperature: configuration ? machine.inputsCheck.eSBoilerMeasuredTemp / 10 : 1
    readonly property real instantTemperature: configuration ? machine.inputsCheck.iNBoilerMeasuredTemp / 10 : 1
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

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 60

                    Repeater {
                        model: [
                            { name: "espresso", title: QT_TR_NOOP("Boiler for Espresso") },
                            { name: "instant", title: QT_TR_NOOP("Boiler for Instant") }
                        ]

                        Column {
                            spacing: 10

                            Text {
                                objectName: modelData.name + "BoilerTitle"
                                anchors.horizontalCenter: parent.horizontalCenter
                                font.pixelSize: root.bodyTextSize
                                color: root.textColor
                                text: qsTr(modelData.title) + tr.bind
                            }

                            FixedCircleProgressBar {
                                readonly property real temperature: modelData.name === "espresso"
                                    ? root.espressoTemperature : root.instantTemperature

                                objectName: modelData.name + "Gauge"
                                width: 240
                                height: 240
                                value: temperature
                                max: root.maximumTemperature

                                Text {
                                    anchors.centerIn: parent
                                    font.pixelSize: root.titleTextSize
                                    color: root.textColor
                                    text: Math.round(parent.temperature) + "°"
                                }
                            }
                        }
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
