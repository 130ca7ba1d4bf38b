import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import Zt.ServiceMenu 1.0

// The component tests of the machine: each runs through the dispensing manager while no other test runs; the
// brewer tests go on with their next step by themselves; the result shows for a while, longer after a 100 ml
// test.
VeltaMiravelBaseView {
    id: testMachineManual

    // How long a result stays shown, and after a 100 ml test.
    property int resultInterval: 2000
    property int longResultInterval: 15000
    // A test was started and its end is awaited.
    property bool waitForAnswer: false
    // The failure dialog of the loaded body.
    readonly property var failedDialog: pageContent ? pageContent.failedDialog : null

    objectName: "testMachineVeltaMirManual"
    action: MenuItem.ActionTestMachineOutputs
    title: qsTr("Test Components") + tr.bind
    subtitle: qsTr("Test the machine's components") + tr.bind
    needsBoard: true
    saveDiscardVisible: false

    // The test's result: false failed, true completed, 2 cancelled.
    signal testResultShown(var result)

    function showTestResult(ok) {
        if (contentItem())
            contentItem().showResult(ok)
    }

    function setTestResult(result) {
        showTestResult(result)
    }

    function contentItem() {
        return pageContent
    }

    // The loaded body.
    property Item pageContent: null

    content: TechnicalPageContent {
        id: page

        readonly property var manager: machine.erogationManager
        readonly property var physical: testMachineManual.physicalMachine
        readonly property alias resultTimer: resultTimer
        readonly property alias failedDialog: failedDialog
        // The test started from the list (the first step of a chain) and the step now running.
        property int startedTest: 0
        property int runningStep: 0
        property string result: ""
        property bool starting: false
        readonly property var longTests: [27, 28, 29, 30, 31, 44, 57, 58]
        // The step that follows a brewer step.
        readonly property var nextSteps: ({ "7": 9, "8": 10, "40": 36, "36": 37, "45": 46 })
        readonly property var tests: {
            void tr.bind
            var p = physical
            var has = function(name) { return p !== null && p[name] === true }
            var tossani = has("hasTossaniBrewer")
            // The failures that keep a test from running: those the manager refuses it for, and a lost link to
            // the tested unit.
            var grinder1 = 32780
            var grinder2 = 32785
            var secondBrewer = 32877
            var coffeeToGoLink = 33001
            var vacuumLink = 33125
            var list = [
                { name: qsTr("Dosers"), command: 1, shown: true },
                { name: qsTr("Mixers"), command: 2, shown: true },
                { name: qsTr("Cup drop"), command: 3, shown: !has("isSemiautomatic") },
                { name: qsTr("Second cup drop"), command: 4, shown: has("hasDualCup") },
                { name: qsTr("Stirrer drop"), command: 5, shown: !has("isSemiautomatic") },
                { name: qsTr("Brewer 1"), command: 7, shown: has("hasBrewer1") && !tossani, failure: grinder1 },
                { name: qsTr("Brewer 2"), command: 8, shown: has("has2Grinder") && !tossani, failure: grinder2 },
                { name: qsTr("Brewer step by step"), command: 40, shown: tossani, failure: secondBrewer },
                { name: qsTr("Brewer fast test"), command: 45, shown: tossani, failure: secondBrewer },
                { name: qsTr("Capsule release"), command: 59, shown: tossani, failure: secondBrewer },
                { name: qsTr("Waste bucket micro switch"), command: 12, shown: true },
                { name: qsTr("Drip tray full micro switch"), command: 25, shown: true },
                { name: qsTr("Drip tray presence micro switch"), command: 26, shown: true },
                { name: qsTr("LEDs"), command: 13, shown: true },
                { name: qsTr("Dispensing light"), command: 14, shown: true },
                { name: qsTr("Boilers temperature"), command: 15, shown: true },
                { name: qsTr("Buzzer"), command: 16, shown: true },
                { name: qsTr("Payment system"), command: 17, shown: true },
                { name: qsTr("Fan"), command: 18, shown: true },
                { name: qsTr("Nozzle"), command: 19, shown: true },
                { name: qsTr("Mechanical counter"), command: 20, shown: true },
                { name: qsTr("100 ml brewer 1"), command: 57, shown: has("hasBrewer1") && !tossani,
                  failure: grinder1 },
                { name: qsTr("100 ml brewer 2"), command: 58, shown: has("has2Grinder") && !tossani,
                  failure: grinder2 },
                { name: qsTr("100 ml mixer A"), command: 27, shown: has("hasMixerA") },
                { name: qsTr("100 ml mixer B"), command: 28, shown: has("hasMixerB") },
                { name: qsTr("100 ml mixer C"), command: 29, shown: has("hasMixerC") },
                { name: qsTr("100 ml mixer D"), command: 30, shown: has("hasMixerD") },
                { name: qsTr("100 ml mixer E"), command: 31, shown: has("hasMixerE") },
                { name: qsTr("100 ml hot water"), command: 44, shown: has("hasHotWaterPump") },
                { name: qsTr("Wi-Fi"), command: 21, shown: true },
                { name: qsTr("Bluetooth"), command: 22, shown: true },
                { name: qsTr("Ethernet"), command: 23, shown: true },
                { name: qsTr("Cup sensor"), command: 32, shown: p !== null && p.cupSensorActive },
                { name: qsTr("Syrup"), command: 35, shown: guiSettings.hasSyrupSupport === true },
                { name: qsTr("Coffee to go"), command: 38, shown: typeof machine.coffeeToGoManager !== "undefined"
                                                                   && machine.coffeeToGoManager !== null,
                  failure: coffeeToGoLink },
                { name: qsTr("Multicup"), command: 48, shown: has("hasMulticup") },
                { name: qsTr("Espresso brewer"), command: 11, shown: has("hasEspressoBoiler") && !tossani },
                { name: qsTr("Delivery area door"), command: 56, shown: manager.daddManager !== null
                                                                         && manager.daddManager.enabled },
                { name: qsTr("Tea brewer"), command: 47, shown: has("hasTeaBrewer") },
                { name: qsTr("Vacuum"), command: 61, shown: has("hasVacuum"), failure: vacuumLink }
            ]
            return list
        }
        readonly property var shownTests: tests.filter(function(test) { return test.shown })

        // Why the test cannot run now (its failure is active), empty when it can.
        function refusalOf(test) {
            if (!test || test.failure === undefined || !machine.isFailureActive(test.failure))
                return ""
            var failures = machine.activeFailuresList
            var name = ""
            for (var i = 0; i < failures.length; ++i) {
                if (failures[i].id === test.failure)
                    name = failures[i].translatedName
            }
            return qsTr("Not available because of failure") + (name !== "" ? ": " + name : "") + tr.bind
        }

        function isAvailable(test) {
            void machine.activeFailuresList
            return refusalOf(test) === ""
        }

        function testOf(command) {
            for (var i = 0; i < shownTests.length; ++i) {
                if (shownTests[i].command === command)
                    return shownTests[i]
            }
            return null
        }

        // Starts the test; refused while another one runs, or with the reason while the test is not available.
        function start(command) {
            if (manager.anyTestActive && !manager.testStopped)
                return false
            var refusal = refusalOf(testOf(command))
            if (refusal !== "") {
                guiManager.displayToast(refusal)
                return false
            }
            startedTest = command
            var dialog = dialogOf(command)
            if (dialog) {
                manager.testComponents(command)
                dialog.start()
                return true
            }
            return runStep(command)
        }

        // The coffee-to-go, multicup, door and vacuum tests run in their dialog.
        function dialogOf(command) {
            switch (command) {
            case ErogationManager.ComponentsTestCoffeeToGo: return coffeeToGoDialog
            case ErogationManager.ComponentsTestMulticup: return multicupDialog
            case ErogationManager.ComponentsTestDeliveryAreaDoorDevice: return daddDialog
            case ErogationManager.ComponentsTestVacuum: return vacuumDialog
            }
            return null
        }

        function runStep(command) {
            runningStep = command
            testMachineManual.waitForAnswer = true
            // What the manager announces while it starts the step is its start, not its end.
            starting = true
            var started = manager.testComponents(command)
            starting = false
            if (!started) {
                testMachineManual.waitForAnswer = false
                showResult(false)
                return false
            }
            if (!manager.anyTestActive)
                stepEnded(true)
            return true
        }

        function stop() {
            if (!testMachineManual.waitForAnswer)
                return false
            manager.testComponents(1000)
            return true
        }

        // The end of the running step: the next step of a chain, or the result.
        function stepEnded(ok) {
            if (!testMachineManual.waitForAnswer)
                return
            var next = nextSteps[String(runningStep)]
            if (ok === true && next !== undefined) {
                runStep(next)
                return
            }
            testMachineManual.waitForAnswer = false
            showResult(ok)
            if (ok === false)
                failedDialog.delayedShow()
        }

        function showResult(ok) {
            result = (ok === 2 ? qsTr("Cancelled") : ok ? qsTr("Completed") : qsTr("Failed")) + tr.bind
            resultTimer.interval = longTests.indexOf(startedTest) >= 0 ? testMachineManual.longResultInterval
                                                                       : testMachineManual.resultInterval
            resultTimer.restart()
            testMachineManual.testResultShown(ok)
        }

        Component.onCompleted: testMachineManual.pageContent = page
        Component.onDestruction: {
            if (testMachineManual.pageContent === page)
                testMachineManual.pageContent = null
        }
        onPageHidden: resultTimer.stop()

        Connections {
            target: page.manager

            function onActiveTestChanged() {
                if (page.starting)
                    return
                if (page.manager.testStopped)
                    page.stepEnded(2)
                else if (!page.manager.anyTestActive)
                    page.stepEnded(true)
            }
        }

        Connections {
            target: machine
            enabled: testMachineManual.waitForAnswer

            function onErogationFailed() { page.stepEnded(false) }
        }

        ZTMessageDialog {
            id: failedDialog

            objectName: "testFailedDialog"
            // Over the whole window, out of the body's layout.
            parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : page
            z: 1000
            title: qsTr("Error") + tr.bind
            text: qsTr("failed to erogate") + tr.bind

            function delayedShow() {
                Qt.callLater(failedDialog.show)
            }
        }

        TestCoffeeToGoDialog {
            id: coffeeToGoDialog

            parent: failedDialog.parent
            z: 900
            host: testMachineManual
        }

        TestMulticupDialog {
            id: multicupDialog

            parent: failedDialog.parent
            z: 900
            host: testMachineManual
        }

        TestDaddDialog {
            id: daddDialog

            parent: failedDialog.parent
            z: 900
            host: testMachineManual
        }

        TestVacuumDialog {
            id: vacuumDialog

            parent: failedDialog.parent
            z: 900
            host: testMachineManual
        }

        Timer {
            id: resultTimer

            interval: testMachineManual.resultInterval
            onTriggered: page.result = ""
        }

        Column {
            width: parent.width
            spacing: testMachineManual.vSpacing

            Repeater {
                model: page.shownTests

                TechnicalButtonRow {
                    objectName: "test_" + modelData.command
                    width: parent.width
                    label: modelData.name
                    buttonText: qsTr("Start") + tr.bind
                    enabled: !testMachineManual.waitForAnswer
                    // Dimmed while not available; a touch says why.
                    opacity: page.isAvailable(modelData) ? 1 : 0.5
                    onClicked: page.start(modelData.command)
                }
            }
        }

        Rectangle {
            objectName: "componentTestRunning"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 40
            width: 500
            height: 220
            radius: 8
            color: "#F0F0F0"
            border.color: "#737D8C"
            visible: testMachineManual.waitForAnswer || page.result !== ""

            Column {
                anchors.centerIn: parent
                spacing: 20

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.pixelSize: 28
                    text: page.result !== "" ? page.result
                                             : page.manager.testComponentString + "\n" + qsTr("In progress...") + tr.bind
                }
                TechnicalButton {
                    objectName: "stopTest"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 200
                    height: 60
                    visible: testMachineManual.waitForAnswer
                    text: qsTr("Stop") + tr.bind
                    onClicked: page.stop()
                }
            }
        }
    }
}
