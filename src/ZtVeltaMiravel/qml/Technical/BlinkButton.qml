import QtQuick 2.15
import Zt.ServiceMenu 1.0

// A technician button that, once clicked, alternates its colour between its own and red until it is hidden;
// shown again it starts with its own colour.
TechnicalButton {
    id: button

    // How long each colour lasts.
    property int blinkInterval: 500
    property color blinkColor: "red"
    readonly property bool blinking: blinkTimer.running
    readonly property bool showingBlinkColor: redPhase
    property bool redPhase: false
    // The colour the button had when it was made.
    property color ownColor: "transparent"

    onClicked: {
        if (!blinkTimer.running) {
            redPhase = true
            blinkTimer.start()
        }
    }
    onVisibleChanged: {
        blinkTimer.stop()
        redPhase = false
    }
    Component.onCompleted: {
        ownColor = normalColor
        normalColor = Qt.binding(function() { return button.redPhase ? button.blinkColor : button.ownColor })
    }

    Timer {
        id: blinkTimer

        interval: button.blinkInterval
        repeat: true
        onTriggered: button.redPhase = !button.redPhase
    }
}
