import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "../controls"

// Shown while the machine waits for the customer's own cup.
ZTDialogBase {
    id: dialog

    signal cancelled()

    width: 844
    height: 875
    backgroundColor: "transparent"
    borderWidth: 0
    canBeClosed: false
    showTitleBar: false
    visible: userSelectionManager.currentState === UserSelectionManager.WaitingForCupState

    Image {
        anchors.centerIn: parent
        width: 844
        height: 875
        source: "qrc:/veltamiravelguipackage/images/cup_panel.png"

        VMText {
            objectName: "waitForCupText"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 200
            width: parent.width - 100
            color: "white"
            font.pixelSize: 45
            text: qsTr("Insert own cup") + tr.bind
        }
        Image {
            objectName: "waitForCupPicture"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 400
            // The customisation's own-cup picture when it names one, as on the cup choice.
            readonly property string custom: String(guiCustomization.useOwnCupImageSource)
            source: custom.length > "image://customizations/".length && custom.indexOf("image://customizations/") === 0
                    ? custom : "qrc:/veltamiravelguipackage/images/own_cup.png"
        }
        Image {
            objectName: "waitForCupCloseButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 20
            width: 70
            height: 70
            source: "qrc:/veltamiravelguipackage/images/close.png"

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "grey"
                opacity: closeMouse.pressed ? 0.6 : 0
            }
            MouseArea {
                id: closeMouse

                anchors.fill: parent
                onClicked: dialog.cancelled()
            }
        }
    }
}
