import QtQuick 2.15
import com.zt.dialogs 1.0

// A typed selection number that cannot be sold; closes itself after a while.
ZTDialogBase {
    id: dialog

    // The number the customer typed.
    property string selectionNumber: ""
    property alias closeInterval: closeTimer.interval

    objectName: "selectionUnavailableDialog"
    width: panel.sourceSize.width
    height: panel.sourceSize.height
    anchors.centerIn: undefined
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    y: 240
    showTitleBar: false
    canBeClosed: false
    backgroundColor: "transparent"
    borderWidth: 0
    margins: 0

    onOpened: closeTimer.restart()
    onClosed: closeTimer.stop()

    Timer {
        id: closeTimer

        objectName: "selectionUnavailableTimer"
        interval: 5000
        onTriggered: dialog.close()
    }

    Image {
        id: panel

        anchors.fill: parent
        source: "qrc:/veltamiravelguipackage/images/popup_panel.png"

        Column {
            anchors.centerIn: parent
            width: parent.width - 160
            spacing: 30

            Image {
                objectName: "selectionUnavailableIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/view/images/dispensing/alert.png"
            }

            Text {
                objectName: "selectionUnavailableText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.family: "Open Sans"
                font.pixelSize: appStyle.title2FontPixelSize
                font.bold: true
                color: "white"
                text: qsTr("Selection") + " " + dialog.selectionNumber + " " + qsTr("is not available") + tr.bind
            }

            Rectangle {
                objectName: "selectionUnavailableSeparator"
                width: parent.width
                height: 2
                color: "#a2d701"
            }
        }

        Image {
            objectName: "selectionUnavailableCloseButton"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 40
            anchors.rightMargin: 40
            source: "qrc:/veltamiravelguipackage/images/close.png"

            MouseArea {
                anchors.fill: parent
                onClicked: dialog.close()
            }
        }
    }
}
