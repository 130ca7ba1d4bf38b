import QtQuick 2.15
import com.zt.controls 1.0

// "Enter Technical UI": at the bottom left, half the dialog wide; opening the door brings the technician menu.
ZTButton {
    // Before the door opens.
    signal entering()

    objectName: "enterTechnicalUiButton"
    visible: machine ? machine.canEnterInServiceMenu : false
    anchors.left: parent.left
    anchors.bottom: parent.bottom
    width: parent.width / 2
    text: qsTr("Enter Technical UI") + tr.bind
    onClicked: {
        entering()
        machine.simulateDoorOpened()
    }
}
