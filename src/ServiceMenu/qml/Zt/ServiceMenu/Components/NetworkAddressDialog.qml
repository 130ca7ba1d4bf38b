import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0

// The address dialog of the network pages: four numeric fields of up to three digits, filled from the address.
// A field above 255 is refused and refilled from the address; "Ok" with an empty field is refused, otherwise the
// four parts joined with dots are handed back.
ZTDialogBase {
    id: root

    property string message: ""
    property string address: ""
    // The refusal toasts of the page.
    property string valueRefusal: ""
    property string emptyRefusal: ""
    readonly property var networkManager: typeof machine !== "undefined" && machine ? machine.networkManager : null

    signal accepted(string address)

    function byteOf(index) {
        return networkManager ? networkManager.getIpByte(address, index) : ""
    }

    function field(index) {
        return bytes.itemAt(index).field
    }

    function open(dialogTitle, dialogMessage, currentAddress) {
        title = dialogTitle
        message = dialogMessage
        address = currentAddress
        for (var i = 0; i < 4; ++i)
            field(i).text = byteOf(i)
        show()
    }

    // A field out of 0 to 255 is refused and takes the address's part again.
    function checkField(index) {
        var text = field(index).text
        if (text === "")
            return true
        var value = parseInt(text, 10)
        if (isNaN(value) || value > 255 || value < 0) {
            guiManager.displayToast(valueRefusal)
            field(index).text = byteOf(index)
            return false
        }
        return true
    }

    function accept() {
        var parts = []
        for (var i = 0; i < 4; ++i) {
            if (!checkField(i))
                return false
            if (field(i).text === "") {
                guiManager.displayToast(emptyRefusal)
                return false
            }
            parts.push(String(parseInt(field(i).text, 10)))
        }
        close()
        accepted(parts.join("."))
        return true
    }

    objectName: "networkAddressDialog"
    parent: Window.window ? Window.window.contentItem : null
    width: 640
    height: 330

    Column {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 20

        Text {
            objectName: "networkAddressMessage"
            width: parent.width
            wrapMode: Text.Wrap
            font.pixelSize: 24
            text: root.message
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 10

            Repeater {
                id: bytes

                model: 4

                Row {
                    property alias field: input

                    spacing: 10

                    ZTTextField {
                        id: input

                        width: 110
                        height: 60
                        objectName: "addressByte" + index
                        maximumLength: 3
                        isDecimalKeyboard: true
                        keyboardTitle: root.title
                        horizontalAlignment: TextInput.AlignHCenter
                        textInput.validator: IntValidator { bottom: 0; top: 999 }
                        onTextChangedByUser: root.checkField(index)
                    }
                    Text {
                        visible: index < 3
                        anchors.bottom: parent.bottom
                        font.pixelSize: 30
                        text: "."
                    }
                }
            }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 40

            ZTButton {
                objectName: "networkAddressCancel"
                width: 200
                height: 60
                text: qsTr("Cancel") + tr.bind
                onClicked: root.close()
            }
            ZTButton {
                objectName: "networkAddressOk"
                width: 200
                height: 60
                text: qsTr("Ok") + tr.bind
                onClicked: root.accept()
            }
        }
    }
}
