import QtQuick 2.15

// A list with its edition form (and an optional second form) side by side in a row that slides to show one of
// them: the first child of items is the list, the second the form, the third the second form.
Item {
    id: root

    readonly property string listState: "list_state"
    readonly property string editionState: "edition_state"
    readonly property string secondEditionState: "second_edition_state"
    readonly property int spacing: 20
    // The height of the part shown.
    readonly property real contentHeight: {
        var shown = state === editionState ? 1 : (state === secondEditionState ? 2 : 0)
        var child = row.children.length > shown ? row.children[shown] : null
        return child ? child.height : 0
    }
    default property alias items: row.data

    state: listState
    clip: true
    height: contentHeight

    states: [
        State {
            name: root.listState
            PropertyChanges { target: row; x: 0 }
        },
        State {
            name: root.editionState
            PropertyChanges { target: row; x: -root.width - root.spacing }
        },
        State {
            name: root.secondEditionState
            PropertyChanges { target: row; x: -2 * root.width - 2 * root.spacing }
        }
    ]
    transitions: Transition {
        NumberAnimation { target: row; property: "x"; duration: 250; easing.type: Easing.OutQuad }
    }

    Row {
        id: row

        objectName: "listAndEditionRow"
        spacing: root.spacing
    }
}
