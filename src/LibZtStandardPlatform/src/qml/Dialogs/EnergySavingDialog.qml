import QtQuick 2.15
import com.zt 1.0

// The machine saves energy: when it wakes up and when the current band ends; a touch anywhere wakes it.
MachineStateDialog {
    id: root

    content: Component {
        Loader {
            active: configurationManager.hasConfiguration && machine !== null

            sourceComponent: Item {
                id: page

                readonly property QtObject timer: machine.energysavingtimer

                MouseArea {
                    objectName: "energySavingArea"
                    anchors.fill: parent
                    onClicked: machine.onClickedEnergySaving()
                }

                Column {
                    anchors.centerIn: parent
                    width: parent.width - 40
                    spacing: 20

                    Text {
                        objectName: "energySavingTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: root.titleTextSize
                        font.bold: true
                        color: root.textColor
                        text: qsTr("Energy Saving") + tr.bind
                    }

                    Text {
                        objectName: "energySavingStateText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: root.titleTextSize
                        color: root.textColor
                        text: page.timer.energySavingStateName + tr.bind
                    }

                    Text {
                        objectName: "wakeUpText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.pixelSize: root.bodyTextSize
                        color: root.textColor
                        text: qsTr("Energy saving period will end at: %1").arg(
                                  page.timer.energySavingWakeUpTime) + tr.bind
                    }

                    Text {
                        objectName: "bandEndText"
                        visible: page.timer.energySavingEndActualBandTime !== page.timer.noTimeBandString
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.pixelSize: root.bodyTextSize
                        color: root.textColor
                        text: qsTr(" Current Energy Saving %1 time band will end at: %2 ").arg(
                                  page.timer.energySavingStateName).arg(page.timer.energySavingEndActualBandTime)
                              + tr.bind
                    }

                    Text {
                        objectName: "wakeUpHintText"
                        visible: page.timer.mode === EnergySavingSettings.SoftMode
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: root.bodyTextSize
                        color: root.textColor
                        text: qsTr("click the screen to wake up machine ") + tr.bind
                    }
                }

                EnterTechnicalUiButton {}
            }
        }
    }
}
