import QtQuick 2.15
import com.zt.controls 1.0

// A question with a confirm and a cancel button; the content component shows between text and buttons.
ZTDialogBase {
    id: root

    property string text: ""
    property string confirmLabel: "Ok"
    property string rejectLabel: "Cancel"
    property bool showConfirmButton: true
    property bool showCancelButton: true
    property bool closeOnConfirm: true
    property int textPixelSize: 28
    property int textVerticalAlignment: Text.AlignVCenter
    property alias textItem: message
    property alias confirmButton: confirm
    property alias cancelButton: cancel

    signal confirmed()
    signal rejected()

    function confirmClicked() {
        confirmed()
        if (closeOnConfirm)
            close()
    }

    function rejectClicked() {
        rejected()
        close()
    }

    contentHolder: extraArea

    Text {
        id: message

        objectName: "dialogText"
        anchors.top: parent.top
        width: parent.width
        height: root.content ? implicitHeight : parent.height - buttons.height - 10
        text: root.text
        font.pixelSize: root.textPixelSize
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: root.textVerticalAlignment
    }

    Item {
        id: extraArea

        anchors.top: message.bottom
        anchors.bottom: buttons.top
        anchors.bottomMargin: 10
        width: parent.width
    }

    Row {
        id: buttons

        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        height: visible ? 60 : 0
        spacing: 20
        visible: root.showConfirmButton || root.showCancelButton

        ZTButton {
            id: cancel

            objectName: "cancelButton"
            width: Math.min(250, (root.width - 80) / 2)
            height: parent.height
            visible: root.showCancelButton
            text: root.rejectLabel
            onClicked: root.rejectClicked()
        }

        ZTButton {
            id: confirm

            objectName: "confirmButton"
            width: Math.min(250, (root.width - 80) / 2)
            height: parent.height
            visible: root.showConfirmButton
            text: root.confirmLabel
            onClicked: root.confirmClicked()
        }
    }
}
