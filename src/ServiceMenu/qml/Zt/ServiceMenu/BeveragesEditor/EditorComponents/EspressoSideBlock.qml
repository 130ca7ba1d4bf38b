import QtQuick 2.15

// The espresso side of a layout page: the left group's two canisters above the brewer box. A tap asks the page's
// canister-modification confirmation for the espresso layouts. Drawn only: takeInitialValue() makes what it shows
// the initial state, so that it never shows as modified.
Item {
    id: block

    // The page body (PhysicalLayoutPageBase).
    property Item page: null
    readonly property QtObject helper: page ? page.helper : null
    readonly property QtObject physicalMachine: page ? page.physicalMachine : null

    function takeInitialValue() {
        espressoLeft.takeInitialValue()
        espressoRight.takeInitialValue()
    }

    objectName: "espressoBlock"
    width: espressoCanisters.width
    height: espressoCanisters.height

    Column {
        id: espressoCanisters

        spacing: 5

        Row {
            CanisterWithArrowDelegate {
                id: espressoLeft

                objectName: "espressoLeftCanister"
                canister: block.helper ? block.helper.leftGroupLeftCanister : null
                isEspressoLeft: canister !== null && espressoRight.canister !== null
                idx: 1
            }
            CanisterWithArrowDelegate {
                id: espressoRight

                objectName: "espressoRightCanister"
                canister: block.helper ? block.helper.leftGroupRightCanister : null
                isEspressoRight: canister !== null
                idx: 2
            }
        }

        PumpDelegate {
            readonly property bool isSmall: block.physicalMachine !== null
                                            && block.physicalMachine.espressoBrewerType === 0

            objectName: "espressoBrewerBox"
            visible: block.helper !== null && block.helper.leftGroupLeftPump !== null
            width: Math.max(espressoCanisters.width, 150)
            text: isSmall ? qsTr("Q6100 Small ES") + tr.bind : qsTr("Q6100 Big ES") + tr.bind
            initialValue: text
            backgroundColor: isSmall ? "#e46c0a" : "#fdeada"
        }
    }

    MouseArea {
        objectName: "espressoArea"
        anchors.fill: parent
        onClicked: {
            if (block.page)
                block.page.askCanisterModification("espresso", block)
        }
    }
}
