import QtQuick 2.15
import com.zt.controls 1.0

// Asks whether the espresso brewer is initialised now, counting down; while the brewer dispenses it waits for
// the end of that dispensing.
MachineStateDialog {
    id: root

    readonly property int startSeconds: guiSettings.espressoBrewerInitDefaultSeconds
    property int secondsLeft: startSeconds
    // One step of the countdown, in milliseconds.
    property alias stepInterval: countdown.interval

    // Ends the prompt: the machine is told it was asked.
    function endPrompt() {
        countdown.stop()
        machine.espressoBrewerInitPrompted = true
    }

    onVisibleChanged: {
        if (visible) {
            secondsLeft = startSeconds
            countdown.restart()
        } else {
            countdown.stop()
        }
    }

    Timer {
        id: countdown

        interval: 1000
        repeat: true
        onTriggered: {
            if (root.secondsLeft > 0)
                root.secondsLeft = root.secondsLeft - 1
            if (root.secondsLeft > 0)
                return
            stop()
            if (!machine.isErogating)
                root.endPrompt()
        }
    }

    Connections {
        target: machine
        enabled: root.visible

        function onErogationDone() { root.endPrompt() }
        function onErogationFailed() { root.endPrompt() }
    }

    content: Component {
        Loader {
            active: configurationManager.hasConfiguration

            sourceComponent: Item {
                Column {
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.top: parent.top
                    anchors.topMargin: 30
                    width: parent.width - 40
                    spacing: 20

                    Item {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 220
                        height: 220

                        FixedCircleProgressBar {
                            anchors.fill: parent
                            borderWidth: 20
                            showRotary: false
                            borderColor: "green"
                            value: 100
                        }

                        FixedCircleProgressBar {
                            objectName: "countdownRing"
                            anchors.fill: parent
                            borderWidth: 20
                            showRotary: false
                            borderColor: "red"
                            value: root.startSeconds > 0 ? (root.startSeconds - root.secondsLeft) * 100 / root.startSeconds
                                                         : 100
                        }

                        Text {
                            objectName: "countdownText"
                            anchors.centerIn: parent
                            font.pixelSize: root.titleTextSize * 1.5
                            color: root.textColor
                            text: root.secondsLeft
                        }
                    }

                    Text {
                        objectName: "brewerInitText"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.pixelSize: root.titleTextSize
                        color: root.textColor
                        text: (machine.isErogating ? qsTr("Init in progress, please wait...")
                                                   : qsTr("Start Init ES brewer?")) + tr.bind
                    }

                    Row {
                        visible: !machine.isErogating
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 40

                        ZTButton {
                            objectName: "brewerInitOkButton"
                            width: 200
                            text: qsTr("Ok") + tr.bind
                            onClicked: {
                                countdown.stop()
                                machine.erogationManager.initEspressoGroup()
                            }
                        }

                        ZTButton {
                            objectName: "brewerInitCancelButton"
                            width: 200
                            text: qsTr("Cancel") + tr.bind
                            onClicked: root.endPrompt()
                        }
                    }
                }

                EnterTechnicalUiButton {
                    visible: isSimulateActuatorBoard
                    onEntering: root.endPrompt()
                }
            }
        }
    }
}
