import QtQuick 2.15
import QtQuick.Window 2.15

// Shown instead of the application when it may not write its folders.
Window {
    id: startupErrorDialog

    visible: true
    width: 300
    height: content.implicitHeight + 40
    color: "white"
    title: qsTr("Error")

    Column {
        id: content

        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 20

        Text {
            id: message

            objectName: "errorMessageText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: errorMessage
        }

        Rectangle {
            id: okButton

            objectName: "okButton"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 40
            radius: 4
            color: okArea.pressed ? "#b0b0b0" : "#d0d0d0"

            Text {
                anchors.centerIn: parent
                text: qsTr("Ok")
            }

            MouseArea {
                id: okArea

                anchors.fill: parent
                onClicked: Qt.quit()
            }
        }
    }
}
