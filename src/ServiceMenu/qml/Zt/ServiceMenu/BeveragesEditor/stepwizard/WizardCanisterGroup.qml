import QtQuick 2.15
import com.zt 1.0
import "../EditorComponents"

// One canister group offered by the wizard: its visible canisters side by side under the group's name. The
// canister chosen in the wizard carries the selection arrow; a tap emits canisterChosen.
Item {
    id: root

    property QtObject group: null
    property bool offered: true
    // The canister chosen in the wizard, across every group.
    property QtObject chosenCanister: null
    property real canisterWidth: 120
    property real canisterHeight: 220
    readonly property var canisters: group ? group.canisters : []

    signal canisterChosen(QtObject chosen)

    visible: offered && group !== null && canisters.length > 0
    width: visible ? Math.max(canisterRow.width, groupName.implicitWidth) : 0
    height: visible ? canisterRow.height + groupName.height + 5 : 0

    Row {
        id: canisterRow

        spacing: 4

        Repeater {
            model: root.canisters

            CanisterDelegate {
                objectName: "wizardCanister_" + modelData.name
                width: root.canisterWidth
                height: root.canisterHeight
                canister: modelData
                //: $User:Canisters
                text: modelData.translatedName + tr.bind
                backgroundColor: modelData.color
                checkable: true
                checked: root.chosenCanister === modelData
                forceVisible: false
                onClicked: {
                    // The tap checks the tile: the wizard's choice decides again.
                    checked = Qt.binding(function() { return root.chosenCanister === modelData })
                    root.canisterChosen(modelData)
                }
            }
        }
    }

    Text {
        id: groupName

        anchors.top: canisterRow.bottom
        anchors.topMargin: 5
        anchors.horizontalCenter: canisterRow.horizontalCenter
        text: root.group ? root.group.canisterGroupName : ""
        font.pixelSize: 20
    }
}
