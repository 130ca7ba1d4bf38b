import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import Zt.ServiceMenu 1.0

// The cup carrier's position time adjustments and its moves to the cup-drop and the dispensing position. The
// page moves the carrier back to the dispensing position when it opens with the carrier elsewhere.
VeltaMiravelBaseView {
    id: root

    // A move that has not ended after this time has failed; its window closes this long after the end.
    property int moveTimeout: 4000
    property int moveResultClose: 1000
    // The protocol's carrier positions.
    readonly property int cupDropPosition: 0
    readonly property int dispensingPosition: 1

    objectName: "cupCarrierSettingsView"
    action: MenuItem.ActionCupCarrierSettings
    title: qsTr("Cup Carrier") + tr.bind
    subtitle: qsTr("Cup carrier positions") + tr.bind
    hidden: !guiSettings.hasCupCarrier || (physicalMachine !== null && physicalMachine.isSemiautomatic)

    content: TechnicalPageContent {
        id: page

        readonly property var settings: root.machineSettings
        readonly property alias moveTimer: moveTimer
        readonly property alias closeTimer: closeTimer
        // "Started", "Completed" or "Failed" while the move's window is open.
        property string moveState: ""
        // The move runs because the page opened away from the dispensing position.
        property bool backToDispensing: false

        modified: dropAdjustment.modified || vaneAdjustment.modified

        function init() {
            if (!settings)
                return
            dropAdjustment.initialValue = settings.cupCarrierCupDropPosTimeAdj
            vaneAdjustment.initialValue = settings.cupCarrierDispensingVanePosTimeAdj
            dropAdjustment.reset()
            vaneAdjustment.reset()
        }

        function move(position) {
            if (moveState === qsTr("Started") + tr.bind)
                return false
            if (!machine.erogationManager.moveCupCarrier(position)) {
                finishMove(false)
                return false
            }
            moveState = qsTr("Started") + tr.bind
            closeTimer.stop()
            moveTimer.restart()
            return true
        }

        function finishMove(success) {
            moveTimer.stop()
            moveState = (success ? qsTr("Completed") : qsTr("Failed")) + tr.bind
            if (!success && backToDispensing)
                guiManager.displayToast(qsTr("Failure moving cup carrier in dispensing position") + tr.bind)
            backToDispensing = false
            closeTimer.restart()
        }

        function moveToDispensingIfAway() {
            if (machine.erogationManager.cupCarrierInHomePosition)
                return
            backToDispensing = true
            if (!move(root.dispensingPosition) && backToDispensing)
                backToDispensing = false
        }

        onPageShown: {
            init()
            moveToDispensingIfAway()
        }
        onPageCompleted: init()
        onDiscard: init()
        onSave: {
            var saved = settings !== null
                        && settings.cupCarrierSaveSettings(Math.round(dropAdjustment.value),
                                                           Math.round(vaneAdjustment.value))
            if (saved)
                machine.erogationManager.sendCupCarrierParameters()
            root.saveToast(saved)
            if (saved)
                init()
        }

        Connections {
            target: machine
            enabled: moveTimer.running

            function onErogationDone() { page.finishMove(true) }
            function onErogationFailed() { page.finishMove(false) }
        }

        Timer {
            id: moveTimer

            interval: root.moveTimeout
            onTriggered: page.finishMove(false)
        }

        Timer {
            id: closeTimer

            interval: root.moveResultClose
            onTriggered: page.moveState = ""
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalPickerWithKeypadRow {
                id: dropAdjustment

                objectName: "cupDropAdjustment"
                width: parent.width
                label: qsTr("Cup drop position time adjustment") + tr.bind
                min: -100
                max: 100
                unitText: qsTr("1/100 s") + tr.bind
            }
            TechnicalPickerWithKeypadRow {
                id: vaneAdjustment

                objectName: "dispensingVaneAdjustment"
                width: parent.width
                label: qsTr("Dispensing vane position time adjustment") + tr.bind
                min: -100
                max: 100
                unitText: qsTr("1/100 s") + tr.bind
            }
            TechnicalButtonRow {
                objectName: "moveToCupDrop"
                width: parent.width
                label: qsTr("Move to cup drop position") + tr.bind
                buttonText: qsTr("Move") + tr.bind
                onClicked: page.move(root.cupDropPosition)
            }
            TechnicalButtonRow {
                objectName: "moveToDispensing"
                width: parent.width
                label: qsTr("Move to dispensing position") + tr.bind
                buttonText: qsTr("Move") + tr.bind
                onClicked: page.move(root.dispensingPosition)
            }
        }

        Rectangle {
            objectName: "cupCarrierMoveWindow"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40
            width: 400
            height: 160
            radius: 8
            color: "#F0F0F0"
            border.color: "#737D8C"
            visible: page.moveState !== ""

            Text {
                objectName: "cupCarrierMoveState"
                anchors.centerIn: parent
                font.pixelSize: 28
                text: page.moveState
            }
        }
    }
}
