import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../Components"

// The recipients of the e-mail settings: an address and four alert boxes per recipient, a remove icon, and the
// button adding one while there are fewer than the limit. Edits go to the recipient objects at once.
Column {
    id: table

    property var general: null
    property int maxRecipients: 5
    readonly property int count: general ? repeater.count : 0
    readonly property real addressWidth: width * 0.36
    readonly property real cellWidth: (width - addressWidth) / 5

    signal recipientChanged()
    signal invalidAddress()

    spacing: 5

    Row {
        objectName: "recipientHeader"
        width: parent.width

        Repeater {
            model: [qsTr("Recipient email address") + tr.bind, qsTr("Event alerts") + tr.bind,
                qsTr("Raised failures") + tr.bind, qsTr("Solved failures") + tr.bind, qsTr("EVADTS report") + tr.bind,
                qsTr("Remove") + tr.bind]

            Text {
                width: index === 0 ? table.addressWidth : table.cellWidth
                text: modelData
                font.pixelSize: 18
                wrapMode: Text.WordWrap
                horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignHCenter
            }
        }
    }
    Repeater {
        id: repeater

        model: table.general ? table.general.recipients : []

        Row {
            id: recipientRow

            readonly property var recipient: modelData

            objectName: "recipient" + index
            width: table.width
            height: 60

            TechnicalTextField {
                objectName: "recipientAddress"
                width: table.addressWidth - 10
                height: 50
                anchors.verticalCenter: parent.verticalCenter
                initialValue: recipientRow.recipient.address
                keyboardTitle: qsTr("Recipient email address") + tr.bind
                onTextChangedByUser: {
                    recipientRow.recipient.address = text
                    table.recipientChanged()
                    if (!table.general.isAValidEmailAddress(text))
                        table.invalidAddress()
                }
            }
            Repeater {
                model: ["mailOnEvents", "mailOnFailureRaised", "mailOnFailureSolved", "mailOnEvadts"]

                Item {
                    width: table.cellWidth
                    height: recipientRow.height

                    ZTCheckBox {
                        objectName: modelData
                        anchors.centerIn: parent
                        initialValue: recipientRow.recipient[modelData]
                        onCheckedChangedByUser: {
                            recipientRow.recipient[modelData] = checked
                            table.recipientChanged()
                        }
                    }
                }
            }
            Item {
                width: table.cellWidth
                height: recipientRow.height

                ZTImageButton {
                    objectName: "removeRecipient"
                    width: 40
                    height: 40
                    anchors.centerIn: parent
                    source: "qrc:/Zt/ServiceMenu/images/delete.png"
                    onClicked: {
                        table.general.removeRecipient(recipientRow.recipient)
                        table.recipientChanged()
                    }
                }
            }
        }
    }
    TechnicalButton {
        objectName: "addRecipient"
        text: qsTr("Add new recipient") + tr.bind
        enabled: table.general !== null && table.count < table.maxRecipients
        onClicked: {
            table.general.addRecipient(null)
            table.recipientChanged()
        }
    }
}
