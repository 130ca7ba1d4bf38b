import QtQuick 2.15
import com.zt.controls 1.0

// The machine ran out of water: it fills again, or lists what blocks it with a button that retries.
MachineStateDialog {
    id: root

    readonly property bool waiting: machine.emptyWaterWaitingAnswer

    content: Component {
        Item {
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: 30
                width: parent.width - 40
                spacing: 15

                Text {
                    objectName: "emptyWaterTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: root.titleTextSize
                    font.bold: true
                    color: root.textColor
                    text: (root.waiting ? qsTr("Filling...") : qsTr("Machine out of service")) + tr.bind
                }

                Repeater {
                    model: root.waiting ? [] : machine.activeFailuresList

                    FailureLine {
                        objectName: "blockingFailure"
                        visible: modelData.isBlocking
                        height: visible ? implicitHeight : 0
                        width: parent.width
                        font.pixelSize: root.bodyTextSize
                        color: "red"
                        text: modelData.translatedName + tr.bind
                    }
                }

                ZTButton {
                    objectName: "restoreButton"
                    visible: !root.waiting
                    enabled: !machine.emptyWaterCheckInProgress
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 400
                    text: qsTr("Press a key to restore") + tr.bind
                    onClicked: machine.resetFailureByUser()
                }
            }

            EnterTechnicalUiButton {}
        }
    }
}
