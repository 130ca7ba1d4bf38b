import QtQuick 2.15
import com.zt 1.0

// The machine checks its boiler and water supply, or installs itself.
MachineStateDialog {
    id: root

    content: Component {
        Loader {
            active: configurationManager.hasConfiguration

            sourceComponent: Item {
                id: page

                // The configuration goes before the loader learns it: read nothing from a missing one.
                readonly property QtObject physicalMachine: configurationManager.configuration
                    ? configurationManager.configuration.physicalMachine : null
                readonly property bool dispensesWater: physicalMachine !== null && !physicalMachine.hasInstantBoiler
                    && !physicalMachine.hasBranchPipe

                Column {
                    anchors.centerIn: parent
                    width: parent.width - 40
                    spacing: 20

                    Text {
                        objectName: "checkingWaterText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.StyledText
                        font.pixelSize: root.titleTextSize
                        color: root.textColor
                        text: (machine.state === CpuStateMachine.StateCheckInstallation
                               ? qsTr("Checking Boiler <br> and Water presence") : qsTr("Installation"))
                              + (page.dispensesWater
                                 ? "<br>" + qsTr("WARNING!") + "<br>" + qsTr("Water is being dispensed..") : "")
                              + tr.bind
                    }

                    Text {
                        objectName: "pleaseWaitText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: root.titleTextSize
                        color: root.textColor
                        text: qsTr("Please wait") + tr.bind
                    }

                    Text {
                        objectName: "dotsText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: root.titleTextSize
                        color: root.textColor
                        text: "..."
                    }
                }

                EnterTechnicalUiButton {}
            }
        }
    }
}
