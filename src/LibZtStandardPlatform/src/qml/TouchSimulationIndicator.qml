import QtQuick 2.15

// While a touch script is replayed or touches are recorded: a red square that stops it when clicked, and a
// fading dot at every simulated press. Without a touch player and recorder it stays hidden and inactive.
Item {
    id: indicator

    readonly property bool playing: eventSimulator ? eventSimulator.isPlaying : false
    readonly property bool recording: eventRecorder ? eventRecorder.isRecording : false
    readonly property bool active: playing || recording
    property point lastSimulatedPress: Qt.point(-1, -1)

    objectName: "touchSimulationIndicator"
    visible: active
    enabled: active

    Rectangle {
        id: stopSquare

        objectName: "touchSimulationStop"
        width: 25
        height: 25
        color: "red"

        Text {
            anchors.centerIn: parent
            font.pixelSize: 18
            font.bold: true
            color: "white"
            text: "X"
        }

        MouseArea {
            anchors.fill: parent
            onClicked: {
                if (indicator.playing) {
                    var at = mapToItem(indicator, mouse.x, mouse.y)
                    // The replay's own press on the square is not the user's.
                    if (Math.round(at.x) === Math.round(indicator.lastSimulatedPress.x)
                            && Math.round(at.y) === Math.round(indicator.lastSimulatedPress.y))
                        return
                    eventSimulator.stopPlaying()
                    guiManager.displayToast(qsTr("Stopping simulation script") + tr.bind)
                } else if (indicator.recording) {
                    eventRecorder.stopRecording()
                    guiManager.displayToast(qsTr("Recording stopped") + tr.bind)
                }
            }
        }
    }

    Component {
        id: pressDot

        Rectangle {
            id: dot

            width: 40
            height: 40
            radius: 20
            color: "blue"
            opacity: 0.66

            NumberAnimation on opacity {
                to: 0
                duration: 1500
                onFinished: dot.destroy()
            }
        }
    }

    Connections {
        target: eventSimulator

        function onPressSimulated(x, y) {
            var rotated = guiSettings && guiSettings.hasRotatedTargetDisplay()
            var at = rotated ? Qt.point(y, x) : Qt.point(x, y)
            indicator.lastSimulatedPress = at
            pressDot.createObject(indicator, { "x": at.x - 20, "y": at.y - 20 })
        }
    }

    Connections {
        target: eventRecorder

        function onIsRecordingChanged() {
            if (eventRecorder.isRecording)
                eventRecorder.setExitAreaSize(stopSquare.width, stopSquare.height)
        }
    }
}
