import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0

// Shown while the multi-cup module holds a cup: closes by itself once the cup is free and the module ready.
ZTDialogBase {
    id: dialog

    signal cupIssueResolved()

    function mainDevice() {
        var manager = machine ? machine.multicupManager : null
        var device = manager ? manager.device : null
        if (!device)
            return null
        var list = device.multicupSubDevicesStatusList
        var index = device.subDeviceId(AbstractMultiCupDevice.MainDevice)
        return list && index >= 0 && index < list.length ? list[index] : null
    }

    function recheck() {
        if (!visible)
            return
        var main = mainDevice()
        if (!machine.isCupBlockedInMulticup && (!main || main.status === AbstractMultiCupDevice.Ready)) {
            close()
            cupIssueResolved()
        }
    }

    objectName: "removeCupDialog"
    width: 844
    height: 875
    showTitleBar: false
    canBeClosed: false
    backgroundColor: "transparent"
    borderWidth: 0

    Connections {
        target: machine && machine.multicupManager ? machine.multicupManager : null
        ignoreUnknownSignals: true
        function onIsCupBlockedInMulticupChanged() { dialog.recheck() }
    }

    Connections {
        target: dialog.visible ? dialog.mainDevice() : null
        ignoreUnknownSignals: true
        function onStatusChanged() { dialog.recheck() }
    }

    Rectangle {
        anchors.fill: parent
        radius: 20
        color: "#cc000000"

        Text {
            objectName: "removeCupText"
            anchors.centerIn: parent
            font.family: "Open Sans"
            font.pixelSize: 45
            color: "white"
            text: qsTr("Remove cup") + tr.bind
        }
    }
}
