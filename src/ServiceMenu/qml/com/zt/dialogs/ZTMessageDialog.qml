import QtQuick 2.15
import com.zt.controls 1.0

// A message with one button that closes it; the content component shows between text and button.
ZTDialogBase {
    id: root

    property string text: ""
    property string buttonLabel: "Ok"
    property int textPixelSize: 28

    contentHolder: extraArea

    Text {
        id: message

        objectName: "dialogText"
        anchors.top: parent.top
        width: parent.width
        height: root.content ? implicitHeight : parent.height - okButton.height - 10
        text: root.text
        font.pixelSize: root.textPixelSize
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Item {
        id: extraArea

        anchors.top: message.bottom
        anchors.bottom: okButton.top
        anchors.bottomMargin: 10
        width: parent.width
    }

    ZTButton {
        id: okButton

        objectName: "okButton"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(250, root.width - 40)
        height: 60
        text: root.buttonLabel
        onClicked: root.close()
    }
}
