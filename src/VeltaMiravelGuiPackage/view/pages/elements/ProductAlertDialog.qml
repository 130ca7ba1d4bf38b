import QtQuick 2.15

// The end-of-sale dialog of the dispensing page: a failure with the product's name, or the receipt's QR code
// (a waiting text until the code is valid). The customer cannot close it; its owner's timer does.
Rectangle {
    id: root

    property bool showsAlertIcon: false
    property string productName: ""
    property string message: ""
    property bool showsQrCode: false
    property bool qrCodeValid: false
    property string qrCodeData: ""

    readonly property bool hasMessage: message !== "" || productName !== ""

    function clear() {
        showsAlertIcon = false
        productName = ""
        message = ""
        showsQrCode = false
    }

    visible: false
    width: 800
    height: 260 + (showsQrCode ? (hasMessage ? 350 : 200) : 0)
    color: "black"
    border.color: "white"
    border.width: 1

    // Touches stay in the dialog.
    MouseArea {
        anchors.fill: parent
    }

    Column {
        anchors.top: parent.top
        anchors.topMargin: 30
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 80
        spacing: 10

        Image {
            objectName: "endDialogAlertIcon"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.showsAlertIcon
            source: "qrc:/view/images/dispensing/alert.png"
        }

        Text {
            objectName: "endDialogProductName"
            width: parent.width
            visible: text !== ""
            text: root.productName
            color: "white"
            font.family: "Open Sans"
            font.pixelSize: 40
            font.bold: true
            wrapMode: Text.WordWrap
            maximumLineCount: 3
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }

        Text {
            objectName: "endDialogMessage"
            width: parent.width
            visible: text !== ""
            text: root.message
            color: "white"
            font.family: "Open Sans"
            font.pixelSize: 36
            wrapMode: Text.WordWrap
            maximumLineCount: 2
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
        }

        Item {
            width: 1
            height: 50
            visible: root.showsQrCode
        }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 300
            height: 300
            visible: root.showsQrCode

            Image {
                objectName: "endDialogQrCode"
                anchors.fill: parent
                visible: root.qrCodeValid
                cache: false
                source: root.showsQrCode && root.qrCodeValid
                        ? "image://qrcodeimage/" + root.qrCodeData : ""
            }

            Text {
                objectName: "endDialogQrCodeWaiting"
                anchors.centerIn: parent
                visible: !root.qrCodeValid
                text: qsTr("Waiting QR code") + tr.bind
                color: "white"
                font.family: "Open Sans"
                font.pixelSize: 36
            }
        }
    }
}
