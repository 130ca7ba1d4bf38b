import QtQuick 2.15
import com.zt.controls 1.0

// A question with three answers; each answer closes the dialog.
ZTDialogBase {
    id: root

    property string text: ""
    property string firstLabel: ""
    property string secondLabel: ""
    property string thirdLabel: ""
    property int textPixelSize: 28

    signal firstButtonClicked()
    signal secondButtonClicked()
    signal thirdButtonClicked()

    Text {
        objectName: "dialogText"
        anchors.top: parent.top
        width: parent.width
        height: parent.height - choices.height - 10
        text: root.text
        font.pixelSize: root.textPixelSize
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }

    Row {
        id: choices

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        height: 60
        spacing: 15

        ZTButton {
            objectName: "firstButton"
            width: (root.width - 80) / 3
            height: parent.height
            text: root.firstLabel
            onClicked: { root.firstButtonClicked(); root.close() }
        }
        ZTButton {
            objectName: "secondButton"
            width: (root.width - 80) / 3
            height: parent.height
            text: root.secondLabel
            onClicked: { root.secondButtonClicked(); root.close() }
        }
        ZTButton {
            objectName: "thirdButton"
            width: (root.width - 80) / 3
            height: parent.height
            text: root.thirdLabel
            onClicked: { root.thirdButtonClicked(); root.close() }
        }
    }
}
