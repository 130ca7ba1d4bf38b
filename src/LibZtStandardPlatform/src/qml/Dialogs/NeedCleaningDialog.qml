import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0

// A brewer must be cleaned before the machine serves again; the button starts the cleaning, first initialising
// the espresso brewer when it never was.
MachineStateDialog {
    id: root

    readonly property bool tabletCyclesRemain: machine.tabletCleaningNumberOfCycle > 0
    // The espresso brewer's first initialisation runs for a confirmed cleaning.
    property bool cleaningConfirmed: false
    // Between the end of the first initialisation and the tablet cleaning, in milliseconds.
    property alias startDelay: startTimer.interval

    function failureToast() {
        guiManager.displayToast(qsTr("Failed to start cleaning, please check failures"))
    }

    function forgetConfirmation() {
        startTimer.stop()
        cleaningConfirmed = false
        globalConfirmDialog.close()
    }

    function startTabletCleaning() {
        if (!machine.startCleaning(CleaningSettings.RinsingBrewerWithTablet, machine.erogationManager.tabletRinseDose,
                                   true))
            failureToast()
    }

    function startCleaning() {
        if (tabletCyclesRemain && !machine.q6100FirstInitDone) {
            globalConfirmDialog.title = qsTr("PLEASE WAIT") + tr.bind
            globalConfirmDialog.text = qsTr("Init Espresso group") + tr.bind
            globalConfirmDialog.showConfirmButton = false
            globalConfirmDialog.showCancelButton = false
            globalConfirmDialog.show()
            if (!machine.erogationManager.initEspressoGroup()) {
                globalConfirmDialog.close()
                failureToast()
                return
            }
            cleaningConfirmed = true
            return
        }
        var started = tabletCyclesRemain
            ? machine.startCleaning(CleaningSettings.RinsingBrewerWithTablet,
                                    machine.erogationManager.tabletRinseDose, true)
            : machine.startCleaning(CleaningSettings.RinsingTeaBrewer, machine.erogationManager.teaBrewerWashingDose,
                                    true)
        if (!started)
            failureToast()
    }

    onVisibleChanged: forgetConfirmation()

    Timer {
        id: startTimer

        interval: 500
        onTriggered: {
            root.cleaningConfirmed = false
            globalConfirmDialog.close()
            root.startTabletCleaning()
        }
    }

    Connections {
        target: machine

        function onQ6100FirstInitDoneChanged() {
            if (root.cleaningConfirmed && machine.q6100FirstInitDone)
                startTimer.restart()
        }

        function onEspressoGroupStateChanged(state) {
            if (!root.cleaningConfirmed || !state)
                return
            root.forgetConfirmation()
            root.failureToast()
        }
    }

    content: Component {
        Item {
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.topMargin: 40
                width: parent.width - 40
                spacing: 20

                Text {
                    objectName: "needCleaningText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: root.titleTextSize
                    color: root.textColor
                    text: (root.tabletCyclesRemain ? qsTr("Need cleaning of Espresso group")
                                                   : qsTr("Need cleaning of Tea group")) + tr.bind
                }

                Text {
                    objectName: "clickToStartText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: root.bodyTextSize
                    color: root.textColor
                    text: qsTr("Click button to start") + tr.bind
                }

                Text {
                    objectName: "hotWaterWarningText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: root.bodyTextSize
                    font.bold: true
                    color: "red"
                    text: qsTr("WARNING! Hot water will be dispensed") + tr.bind
                }

                ZTButton {
                    objectName: "startCleaningButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 200
                    text: qsTr("Start cleaning") + tr.bind
                    onClicked: root.startCleaning()
                }
            }
        }
    }
}
