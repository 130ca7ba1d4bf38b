import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The time the component tests run each output (tenths of a second); open in debug builds only.
ConfigurationView {
    id: root

    readonly property bool debugMode: typeof isDebugMode !== "undefined" && isDebugMode === true

    objectName: "testMachineParameter"
    action: MenuItem.ActionParameterTest
    title: qsTr("Test Machine Parameters") + tr.bind
    availabilityCondition: hasConfiguration && debugMode
    onAvailabilityErrorTriggered: {
        if (!hasConfiguration)
            askForConfiguration()
        else
            guiManager.displayToast(qsTr("Not implemented yet") + tr.bind)
    }

    content: TechnicalPageContent {
        id: page

        function init() {
            timeForTest.initialValue = machine.erogationManager.timeForTest()
            timeForTest.value = timeForTest.initialValue
        }

        onPageShown: init()
        onPageCompleted: init()

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalPickerWithKeypadRow {
                id: timeForTest

                objectName: "timeForTest"
                width: parent.width
                label: qsTr("Time for test (ds.)") + tr.bind
                min: 10
                max: 100
                stepValue: 1
            }

            TechnicalButtonRow {
                objectName: "confirmTimeForTest"
                width: parent.width
                buttonText: qsTr("Confirm Time for test (ds.)") + tr.bind
                onClicked: {
                    var done = machine.erogationManager.setTimeForTestOutput(timeForTest.value)
                    guiManager.displayToast(done ? qsTr("Confirm OK") + tr.bind : qsTr("Failed to set time") + tr.bind)
                    if (done)
                        page.init()
                }
            }
        }
    }
}
