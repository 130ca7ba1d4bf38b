import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0

// A running test procedure, with its attempts and the way to stop it.
ZTConfirmDialog {
    id: dialog

    readonly property QtObject procedure: typeof testProcManager !== "undefined" && testProcManager !== null
                                          ? testProcManager.runningProcedure : null
    readonly property int secondsLeft: procedure ? Number(procedure.timeLeft) : 0
    // Whether the customer interface is on screen.
    property bool customerShown: false

    anchors.centerIn: undefined
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    y: 250
    modalityLevel: ModalItem.High
    showTitleBar: true
    canBeClosed: false
    showCancelButton: false
    closeOnConfirm: false
    confirmLabel: qsTr("STOP") + tr.bind
    title: procedure ? procedure.name : ""
    text: procedure ? procedure.attemptInfo + "\n"
                      + (secondsLeft > 0 ? qsTr("Next attempt in %1 seconds").arg(secondsLeft) : "") + tr.bind
                    : ""
    visible: procedure !== null && customerShown

    onConfirmed: {
        if (procedure)
            procedure.stop()
    }
}
