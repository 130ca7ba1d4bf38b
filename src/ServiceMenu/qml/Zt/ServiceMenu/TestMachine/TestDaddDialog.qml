import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "../Components"

// The delivery-area door test inside the manual test page: one fast move towards the other end; the door's
// answer ends it, passed when the device reports no error.
ZTDialogBase {
    id: root

    // The manual test page hosting the dialog.
    property var host: null
    readonly property var erogation: machine.erogationManager
    readonly property var door: erogation ? erogation.daddManager : null
    property bool running: false
    // Undefined until a move ended, then its result.
    property var result: undefined
    readonly property bool recovering: door !== null && door.recoveryIsRunning
    readonly property color okColor: "#00b050"
    readonly property color failedColor: "red"
    readonly property color idleColor: "#737D8C"

    objectName: "testDaddDialog"
    title: qsTr("Test Delivery Area Door Device") + tr.bind
    width: 600
    height: 400

    function start() {
        running = false
        result = undefined
        show()
    }

    function move() {
        if (running || recovering || door === null)
            return
        running = true
        if (door.isDoorOpened)
            door.closeDadd(DaddManager.TEST)
        else
            door.openDadd(DaddManager.TEST)
    }

    function ended() {
        if (!running)
            return
        running = false
        result = !door.doorErrorActive
    }

    function finish() {
        var ok = result === true
        result = undefined
        running = false
        close()
        if (host)
            host.setTestResult(ok)
        erogation.testComponents(ErogationManager.ComponentsTestNoTestActive)
    }

    Connections {
        target: root.door
        enabled: root.running

        function onDoorOpened() { root.ended() }
        function onDoorClosed() { root.ended() }
        function onDoorMoveFailed() { root.ended() }
    }

    Column {
        anchors.fill: parent
        spacing: 20

        TechnicalButton {
            objectName: "daddMove"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 480
            height: 80
            pixelSize: 24
            enabled: !root.running && !root.recovering
            text: (root.door !== null && root.door.isDoorOpened ? qsTr("Close with high speed")
                                                                 : qsTr("Open with high speed")) + tr.bind
            normalColor: root.result === undefined ? root.idleColor : root.result ? root.okColor : root.failedColor
            onClicked: root.move()
        }

        Text {
            objectName: "daddStatus"
            anchors.horizontalCenter: parent.horizontalCenter
            font.pixelSize: 22
            text: (root.recovering ? qsTr("Door device in error. Recovery procedure is ongoing...")
                                   : root.running ? qsTr("Test is running...") : "") + tr.bind
        }

        TechnicalButton {
            objectName: "daddOk"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            height: 60
            text: qsTr("OK") + tr.bind
            onClicked: root.finish()
        }
    }
}
