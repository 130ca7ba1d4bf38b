import QtQuick 2.15
import QtQuick.Controls 1.4

// The page turn: the stack turns away around its vertical axis, the pages change while it stands edge-on, and it
// turns back. A pop turns the other way.
StackViewTransition {
    id: transition

    // The rotation of the stack that the turn drives.
    property Rotation turn: null
    // 1 for a push, -1 for a pop.
    property int direction: 1
    readonly property int halfDuration: 100

    SequentialAnimation {
        ScriptAction {
            script: {
                if (transition.enterItem)
                    transition.enterItem.visible = false
            }
        }
        NumberAnimation {
            target: transition.turn
            property: "angle"
            from: 0
            to: -90 * transition.direction
            duration: transition.halfDuration
            easing.type: Easing.InQuad
        }
        ScriptAction {
            script: {
                if (transition.enterItem)
                    transition.enterItem.visible = true
                if (transition.exitItem)
                    transition.exitItem.visible = false
            }
        }
        NumberAnimation {
            target: transition.turn
            property: "angle"
            from: 90 * transition.direction
            to: 0
            duration: transition.halfDuration
            easing.type: Easing.OutQuad
        }
    }
}
