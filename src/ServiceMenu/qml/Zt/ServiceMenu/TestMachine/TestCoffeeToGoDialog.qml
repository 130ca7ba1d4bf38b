import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "../Components"

// The coffee-to-go test inside the manual test page: a test vend on each lid, the fan for a while and the hatch.
// Lid1 to Lid3 on screen are the unit's lids two to four; its first lid is not connected.
ZTDialogBase {
    id: root

    // The manual test page hosting the dialog.
    property var host: null
    readonly property var erogation: machine.erogationManager
    readonly property var coffeeToGoManager: typeof machine.coffeeToGoManager !== "undefined"
                                             ? machine.coffeeToGoManager : null
    readonly property var unit: coffeeToGoManager ? coffeeToGoManager.coffeeToGo : null
    readonly property bool desktop: typeof isDesktopPlatform !== "undefined" && isDesktopPlatform === true
    // How long a lid may vend, the fan runs and the hatch moves.
    property int lidTimeout: 15000
    property int fanInterval: 3000
    property int hatchInterval: desktop ? 5000 : 13000
    // The lid on screen (1 to 3) whose test runs, 0 for none.
    property int runningLid: 0
    readonly property bool hatchRunning: hatchTimer.running
    readonly property bool fanRunning: fanTimer.running
    readonly property bool busy: runningLid !== 0 || hatchRunning || fanRunning
    // Each lid's result and the hatch's: undefined, true or false.
    property var lidResults: [undefined, undefined, undefined]
    property var hatchResult: undefined

    objectName: "testCoffeeToGoDialog"
    title: qsTr("Test CoffeeToGo machine") + tr.bind
    width: 700
    height: 560

    function start() {
        lidResults = [undefined, undefined, undefined]
        hatchResult = undefined
        runningLid = 0
        show()
    }

    function lidAvailable(lid) {
        if (!unit)
            return false
        return lid === 1 ? unit.isSecondLidAvailable : lid === 2 ? unit.isThirdLidAvailable : unit.isFourthLidAvailable
    }

    function resultText(result) {
        return result === undefined ? qsTr("Undefined") : result ? qsTr("OK") : qsTr("Not OK")
    }

    function setLidResult(lid, ok) {
        var results = lidResults.slice()
        results[lid - 1] = ok
        lidResults = results
    }

    function startLid(lid) {
        if (runningLid !== 0) {
            if (runningLid === lid && lid === 1)
                guiManager.displayToast(qsTr("Please wait that Lid1 module finish erogating") + tr.bind)
            else if (runningLid === lid && lid === 2)
                guiManager.displayToast(qsTr("Please wait that Lid2 module finish erogating") + tr.bind)
            else
                guiManager.displayToast(qsTr("Please wait that other Lid module finish erogating") + tr.bind)
            return
        }
        if (!lidAvailable(lid)) {
            guiManager.displayToast([qsTr("Lid1 is not available"), qsTr("Lid2 is not available"),
                                     qsTr("Lid3 is not available")][lid - 1] + tr.bind)
            return
        }
        runningLid = lid
        lidTimer.restart()
        if (!coffeeToGoManager.startLidTestErogation(lid + 1))
            lidEnded(false)
    }

    function lidEnded(ok) {
        if (runningLid === 0)
            return
        lidTimer.stop()
        setLidResult(runningLid, ok)
        runningLid = 0
    }

    function fan() {
        if (fanRunning) {
            guiManager.displayToast(qsTr("Please wait that Fall will be switched off") + tr.bind)
            return
        }
        if (coffeeToGoManager && coffeeToGoManager.switchFanOnCoffeeToGo())
            fanTimer.restart()
    }

    function hatch() {
        if (!unit || unit.hatchAvailabilityStatus !== AbstractCoffeeToGo.HatchIsAvailable) {
            guiManager.displayToast(qsTr("CoffeeToGo Hatch is not available") + tr.bind)
            return
        }
        if (hatchRunning) {
            guiManager.displayToast(qsTr("Please wait that CoffeeToGo Hatch finish moving") + tr.bind)
            return
        }
        hatchResult = undefined
        coffeeToGoManager.openCoffeeToGoModuleHatchWithDelay(1)
        hatchTimer.restart()
    }

    function finish() {
        if (busy)
            return
        close()
        if (host)
            host.showTestResult(true)
        erogation.testComponents(ErogationManager.ComponentsTestForceStop)
    }

    // The manager closes every failed vend with a late end of its own: that end is not the next lid's success.
    property bool failedVendEndPending: false

    Connections {
        target: root.coffeeToGoManager

        function onErogationDone() {
            if (root.failedVendEndPending) {
                root.failedVendEndPending = false
                return
            }
            root.lidEnded(true)
        }
        function onErogationFailed() {
            root.failedVendEndPending = true
            root.lidEnded(false)
        }
    }

    Timer {
        id: lidTimer

        interval: root.lidTimeout
        onTriggered: root.lidEnded(false)
    }

    Timer {
        id: fanTimer

        interval: root.fanInterval
        onTriggered: {
            if (root.coffeeToGoManager)
                root.coffeeToGoManager.switchFanOffCoffeeToGo()
        }
    }

    Timer {
        id: hatchTimer

        interval: root.hatchInterval
        onTriggered: root.hatchResult = root.desktop
                     || (root.unit !== null && root.unit.hatchAvailabilityStatus === AbstractCoffeeToGo.HatchIsAvailable)
    }

    Row {
        anchors.fill: parent
        spacing: 20

        Column {
            width: 300
            spacing: 10

            Repeater {
                model: 3

                TechnicalButton {
                    readonly property int lid: index + 1

                    objectName: "coffeeToGoLid" + lid
                    width: 300
                    height: 60
                    text: (root.runningLid === lid
                           ? [qsTr("Lid1 is erogating"), qsTr("Lid2 is erogating"), qsTr("Lid3 is erogating")][index]
                           : [qsTr("Start Lid1"), qsTr("Start Lid2"), qsTr("Start Lid3")][index]) + tr.bind
                    normalColor: root.runningLid === 0 && root.lidAvailable(lid) ? "#00b050" : "red"
                    onClicked: root.startLid(lid)
                }
            }
            TechnicalButton {
                objectName: "coffeeToGoFan"
                width: 300
                height: 60
                text: qsTr("Fan") + tr.bind
                onClicked: root.fan()
            }
            TechnicalButton {
                objectName: "coffeeToGoHatch"
                width: 300
                height: 60
                text: qsTr("Hatch") + tr.bind
                onClicked: root.hatch()
            }
            TechnicalButton {
                objectName: "coffeeToGoBack"
                width: 300
                height: 60
                enabled: !root.busy
                text: qsTr("Back") + tr.bind
                onClicked: root.finish()
            }
        }

        Column {
            spacing: 14

            Text {
                font.pixelSize: 24
                font.bold: true
                text: qsTr("CoffeeToGo results:") + tr.bind
            }
            Repeater {
                model: 3

                Text {
                    objectName: "coffeeToGoLidResult" + (index + 1)
                    font.pixelSize: 22
                    text: [qsTr("Lid1 test: %1"), qsTr("Lid2 test: %1"), qsTr("Lid3 test: %1")][index]
                          .arg(root.resultText(root.lidResults[index])) + tr.bind
                }
            }
            Text {
                objectName: "coffeeToGoHatchResult"
                font.pixelSize: 22
                text: qsTr("Hatch test: %1").arg(root.resultText(root.hatchResult)) + tr.bind
            }
        }
    }
}
