import QtQuick 2.15
import com.zt.controls 1.0
import "../Components"

// One operator-information row: the label and its help text, the value with its edit icon and the three display
// check boxes (on not blocking failures, on blocking failures the user cannot reset, on all blocking failures).
// The phone number is edited on the shared keypad, the texts on the shared keyboard.
Item {
    id: root

    property string label: ""
    property string description: ""
    property string keyboardTitle: ""
    property bool phoneNumber: false
    property bool showFlags: true
    property int pixelSize: 20
    property alias initialValue: field.initialValue
    property alias value: field.text
    property alias notBlocking: notBlockingBox
    property alias blocking: blockingBox
    property alias allBlocking: allBlockingBox
    property real labelWidth: width * 0.3
    property real valueWidth: width * (showFlags ? 0.4 : 0.7)
    readonly property bool modified: field.modified || notBlockingBox.modified || blockingBox.modified
                                     || allBlockingBox.modified
    readonly property alias field: field

    function setInitial(text, onNotBlocking, onBlocking, onAllBlocking) {
        field.initialValue = text
        notBlockingBox.initialValue = onNotBlocking
        blockingBox.initialValue = onBlocking
        allBlockingBox.initialValue = onAllBlocking
        field.reset()
        notBlockingBox.reset()
        blockingBox.reset()
        allBlockingBox.reset()
    }

    // The shared keypad (phone number, with its cancel and plus keys) or keyboard on the value.
    function edit() {
        if (!phoneNumber) {
            field.openKeyboard()
            return
        }
        if (typeof globalKeypad === "undefined" || !globalKeypad)
            return
        field.textBeforeEdition = field.text
        field.editing = true
        globalKeypad.title = keyboardTitle
        globalKeypad.text = field.text
        globalKeypad.showPeriodKey = false
        globalKeypad.showPlusKey = true
        globalKeypad.showCancelKey = true
        globalKeypad.targetTextField = field
        globalKeypad.show()
    }

    implicitHeight: Math.max(70, labelText.implicitHeight + helpText.implicitHeight + 10)

    Column {
        id: labels

        width: root.labelWidth
        anchors.verticalCenter: parent.verticalCenter

        Text {
            id: labelText

            objectName: "operatorInfoLabel"
            width: parent.width
            text: root.label
            wrapMode: Text.Wrap
            font.pixelSize: root.pixelSize
            color: typeof techStyle !== "undefined" && techStyle && techStyle.darkColor1 !== undefined
                   ? techStyle.darkColor1 : "black"
        }
        Text {
            id: helpText

            width: parent.width
            text: root.description
            wrapMode: Text.Wrap
            font.pixelSize: Math.max(10, root.pixelSize * 0.7)
            color: "#606060"
        }
    }

    Row {
        anchors.left: labels.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 5

        TechnicalTextField {
            id: field

            objectName: "operatorInfoValue"
            width: root.valueWidth - editIcon.width - 10
            height: 60
            pixelSize: root.pixelSize
            keyboardTitle: root.keyboardTitle

            // A tap on the value edits as the icon does.
            MouseArea {
                anchors.fill: parent
                onClicked: root.edit()
            }
        }
        Image {
            id: editIcon

            objectName: "operatorInfoEdit"
            anchors.verticalCenter: parent.verticalCenter
            width: 40
            height: 40
            source: "qrc:/Zt/ServiceMenu/edit_icon.png"
            fillMode: Image.PreserveAspectFit

            MouseArea {
                anchors.fill: parent
                onClicked: root.edit()
            }
        }
    }

    Row {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.showFlags

        Item {
            width: root.width * 0.1
            height: 60

            ZTCheckBox {
                id: notBlockingBox

                objectName: "showOnNotBlocking"
                anchors.centerIn: parent
            }
        }
        Item {
            width: root.width * 0.1
            height: 60

            ZTCheckBox {
                id: blockingBox

                objectName: "showOnBlocking"
                anchors.centerIn: parent
            }
        }
        Item {
            width: root.width * 0.1
            height: 60

            ZTCheckBox {
                id: allBlockingBox

                objectName: "showOnAllBlocking"
                anchors.centerIn: parent
            }
        }
    }
}
