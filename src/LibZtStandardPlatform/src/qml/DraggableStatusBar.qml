import QtQuick 2.15

// A grip at the top of the screen that pulls down a dark panel with the canister status. Released, the bar
// snaps open or closed; it closes itself after a while without a touch and whenever it is hidden.
Item {
    id: bar

    property bool opened: false
    // Set while a finger holds the grip: the grip then follows it without animation.
    property bool held: false
    // Set while the bar is put in place at once (when it is hidden).
    property bool instant: false
    property alias autoCloseInterval: autoClose.interval
    readonly property real travel: Math.max(0, height - grip.height)
    readonly property bool warning: machine ? machine.activeFailuresList.length > 0 || machine.isSolidWasteWarning
                                            : false

    function open() {
        opened = true
        settle()
        autoClose.restart()
    }

    function close() {
        opened = false
        autoClose.stop()
        settle()
    }

    function settle() {
        grip.y = opened ? travel : 0
    }

    // An open bar stays open only when left at least 90 % of the way down, a closed one opens when left more
    // than 10 % of the way down.
    function release() {
        held = false
        var fraction = travel > 0 ? grip.y / travel : 0
        if (opened ? fraction >= 0.9 : fraction > 0.1)
            open()
        else
            close()
    }

    function touched() {
        if (opened)
            autoClose.restart()
    }

    objectName: "draggableStatusBar"
    implicitWidth: mainWindow ? mainWindow.width : 0
    implicitHeight: mainWindow ? mainWindow.height : 0

    onTravelChanged: {
        if (!held)
            settle()
    }
    onVisibleChanged: {
        if (visible)
            return
        instant = true
        close()
        instant = false
    }

    Timer {
        id: autoClose

        interval: 10000
        onTriggered: bar.close()
    }

    Rectangle {
        id: panel

        objectName: "draggableStatusBarPanel"
        width: bar.width
        height: bar.travel
        y: grip.y - height
        visible: grip.y > 0
        color: Qt.rgba(0.08, 0.08, 0.08, 0.88)

        // Takes the touches nothing of the panel wants, so that they do not reach the screen below.
        MouseArea {
            anchors.fill: parent
        }

        MachineStatusBarCanister {
            anchors.top: parent.top
            anchors.topMargin: appLayout ? appLayout.statusBarIconsTopMargin : 100
            width: parent.width
            height: implicitHeight
        }

        // Any touch on the panel keeps the bar open a while longer.
        MouseArea {
            anchors.fill: parent
            z: 1
            onPressed: {
                bar.touched()
                mouse.accepted = false
            }
        }
    }

    Image {
        id: grip

        objectName: "draggableStatusBarGrip"
        anchors.horizontalCenter: parent.horizontalCenter
        source: bar.warning ? "images/draggable/grip_warning.png" : "images/draggable/grip.png"

        Behavior on y {
            enabled: !bar.held && !bar.instant

            NumberAnimation {
                objectName: "draggableStatusBarAnimation"
                duration: 400
                easing.type: Easing.OutCubic
            }
        }

        MouseArea {
            objectName: "draggableStatusBarGripArea"
            anchors.fill: parent
            drag.target: grip
            drag.axis: Drag.YAxis
            drag.minimumY: 0
            drag.maximumY: bar.travel
            onPressed: {
                bar.held = true
                autoClose.stop()
            }
            onReleased: bar.release()
            onCanceled: bar.release()
        }
    }
}
