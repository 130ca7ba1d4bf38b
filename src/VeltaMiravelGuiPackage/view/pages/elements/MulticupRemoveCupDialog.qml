import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0

// Asks the customer to take away the cup left in the multi-cup module; closes itself, announcing it, once the
// module no longer holds a cup and its main device is ready.
ZTDialogBase {
    id: root

    readonly property QtObject multicupManager: machine ? machine.multicupManager : null
    readonly property QtObject mainDevice: mainMulticupDevice()
    readonly property string bind: typeof tr !== "undefined" && tr ? tr.bind : ""

    signal cupIssueResolved()

    // The multi-cup module's main device, null without a module.
    function mainMulticupDevice() {
        var device = multicupManager ? multicupManager.device : null
        if (!device)
            return null
        var list = device.multicupSubDevicesStatusList
        var index = device.subDeviceId(AbstractMultiCupDevice.MainDevice)
        return list && index >= 0 && index < list.length ? list[index] : null
    }

    // True while the module is not ready for a cup: moving (a toast says so) or holding a cup (this dialog shows).
    function cupIssuePresent() {
        if (mainDevice && mainDevice.status === AbstractMultiCupDevice.Moving) {
            guiManager.displayToast(qsTr("Waiting multicup in position") + bind)
            return true
        }
        if (multicupManager && multicupManager.isCupBlockedInMulticup) {
            show()
            return true
        }
        return false
    }

    function recheck() {
        if (!visible)
            return
        if (multicupManager && !multicupManager.isCupBlockedInMulticup && mainDevice
                && mainDevice.status === AbstractMultiCupDevice.Ready) {
            close()
            cupIssueResolved()
        }
    }

    objectName: "multicupRemoveCupDialog"
    width: 844
    height: 875
    showTitleBar: false
    canBeClosed: false
    backgroundColor: "transparent"
    borderWidth: 0

    Connections {
        target: root.multicupManager
        ignoreUnknownSignals: true

        function onIsCupBlockedInMulticupChanged() { root.recheck() }
    }

    Connections {
        target: root.mainDevice
        ignoreUnknownSignals: true

        function onStatusChanged() { root.recheck() }
    }

    Image {
        anchors.fill: parent
        source: "qrc:/view/images/product/cup_dialog.png"

        Text {
            objectName: "removeCupText"
            anchors.top: parent.top
            anchors.topMargin: 150
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Remove cup") + root.bind
            color: "white"
            font.family: "Open Sans"
            font.pixelSize: 45
        }

        Image {
            anchors.centerIn: parent
            source: "qrc:/view/images/product/remove_cup_icon.png"
        }
    }
}
