import QtQuick 2.15
import com.zt.controls 1.0

// Asks which counters to reset (statistics, maintenance, calibrations) after a configuration change: OK emits
// confirmed with the three choices, Cancel emits rejected; closing the dialog unchecks them.
ZTDialogBase {
    id: root

    property string text: ""
    property bool showMaintenance: true
    property bool showCalibrations: true
    property bool showCancelButton: true
    property alias resetStatistics: statisticsBox.checked
    property alias resetMaintenance: maintenanceBox.checked
    property alias resetCalibrations: calibrationsBox.checked

    signal confirmed(bool resetStatistics, bool resetMaintenance, bool resetCalibrations)
    signal rejected()

    function accept() {
        confirmed(resetStatistics, resetMaintenance && showMaintenance, resetCalibrations && showCalibrations)
        close()
    }

    function reject() {
        rejected()
        close()
    }

    width: 640
    height: 560
    onVisibleChanged: {
        if (!visible) {
            statisticsBox.reset()
            maintenanceBox.reset()
            calibrationsBox.reset()
        }
    }

    Column {
        anchors.top: parent.top
        width: parent.width
        spacing: 20

        Text {
            objectName: "dialogText"
            width: parent.width
            visible: root.text !== ""
            text: root.text
            font.pixelSize: 28
            wrapMode: Text.Wrap
        }

        ZTCheckBox {
            id: statisticsBox

            objectName: "statisticsBox"
            width: parent.width
            height: 60
            text: qsTr("Reset statistics") + tr.bind
        }
        ZTCheckBox {
            id: maintenanceBox

            objectName: "maintenanceBox"
            width: parent.width
            height: 60
            visible: root.showMaintenance
            text: qsTr("Reset maintenance") + tr.bind
        }
        ZTCheckBox {
            id: calibrationsBox

            objectName: "calibrationsBox"
            width: parent.width
            height: 60
            visible: root.showCalibrations
            text: qsTr("Reset calibrations") + tr.bind
        }
    }

    Row {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 20
        height: 60

        ZTButton {
            objectName: "cancelButton"
            width: 220
            height: parent.height
            visible: root.showCancelButton
            text: qsTr("Cancel") + tr.bind
            onClicked: root.reject()
        }
        ZTButton {
            objectName: "okButton"
            width: 220
            height: parent.height
            text: qsTr("OK") + tr.bind
            onClicked: root.accept()
        }
    }
}
