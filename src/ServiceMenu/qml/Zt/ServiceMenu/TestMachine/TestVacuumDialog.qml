import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "../Components"

// The vacuum module's readings inside the manual test page: its version, pressure and the two pressure states,
// read live while shown.
ZTDialogBase {
    id: root

    // The manual test page hosting the dialog.
    property var host: null
    readonly property var erogation: machine.erogationManager
    readonly property var inputs: machine.inputsCheck
    readonly property var vacuum: machine.vacuumManager
    readonly property bool desktop: typeof isDesktopPlatform !== "undefined" && isDesktopPlatform === true
    // The states the inputs read.
    readonly property int pressureStatus: inputs ? inputs.vacuumPressureStatus : VacuumManager.PressureNotOk
    readonly property int firstPressurization: inputs ? inputs.vacuumFirstPressurizationStatus
                                                      : VacuumManager.FirstPressurizationNotOk

    objectName: "testVacuumDialog"
    title: qsTr("Test Vacuum module") + tr.bind
    width: 760
    height: 400

    function start() {
        show()
    }

    function statusText(status) {
        if (status === VacuumManager.PressureOk)
            return qsTr("OK")
        if (status === VacuumManager.DoorOpened)
            return qsTr("Door opened")
        return qsTr("Not OK")
    }

    function finish() {
        close()
        if (host)
            host.showTestResult(true)
        erogation.testComponents(ErogationManager.ComponentsTestForceStop)
    }

    onVisibleChanged: {
        if (!inputs)
            return
        if (visible)
            inputs.startReadingAllInputs()
        else
            inputs.stopReadingTimer()
    }

    component Reading: Row {
        property alias label: labelText.text
        property alias value: valueText.text
        property alias valueName: valueText.objectName
        property alias lampColor: lamp.color
        property alias lampVisible: lamp.visible

        width: parent.width
        height: 44
        spacing: 10

        Text {
            id: labelText

            width: 360
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 22
        }
        Text {
            id: valueText

            width: parent.width - 420
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 22
            elide: Text.ElideRight
        }
        Rectangle {
            id: lamp

            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 30
            radius: 15
            visible: false
        }
    }

    Column {
        anchors.fill: parent
        spacing: 10

        Reading {
            valueName: "vacuumVersion"
            label: qsTr("Vacuum software version:") + tr.bind
            value: root.desktop || !root.vacuum ? qsTr("N.A.") + tr.bind : root.vacuum.firmwareVersion
        }
        Reading {
            valueName: "vacuumPressure"
            label: qsTr("Vacuum pressure:") + tr.bind
            value: root.desktop || !root.inputs ? qsTr("N.A.") + tr.bind : (root.inputs.vacuumPressure / 10) + " bar"
        }
        Reading {
            valueName: "vacuumPressureStatus"
            label: qsTr("Vacuum pressure status:") + tr.bind
            value: root.statusText(root.pressureStatus) + tr.bind
            lampVisible: true
            lampColor: root.pressureStatus === VacuumManager.PressureOk ? "#00b050" : "red"
        }
        Reading {
            valueName: "vacuumFirstPressurization"
            label: qsTr("Vacuum pressure:") + tr.bind
            value: (root.firstPressurization === VacuumManager.FirstPressurizationOk ? qsTr("OK")
                                                                                      : qsTr("Not OK")) + tr.bind
            lampVisible: true
            lampColor: root.firstPressurization === VacuumManager.FirstPressurizationOk ? "#00b050" : "red"
        }

        TechnicalButton {
            objectName: "vacuumBack"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            height: 60
            text: qsTr("Back") + tr.bind
            onClicked: root.finish()
        }
    }
}
