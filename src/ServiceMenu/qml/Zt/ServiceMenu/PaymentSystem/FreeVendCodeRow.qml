import QtQuick 2.15
import com.zt.controls 1.0

// A free-vend code row: the label, the code and an edit icon that opens the shared numeric keypad on the code
// (digits only, at most 4 characters).
ZTRowBase {
    id: root

    property string initialCode: ""
    property string code: initialCode
    property string keypadTitle: ""
    readonly property bool modified: code !== initialCode
    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null

    function reset() {
        code = Qt.binding(function() { return root.initialCode })
    }

    function openKeypad() {
        if (typeof globalKeypad === "undefined" || !globalKeypad)
            return
        globalKeypad.title = keypadTitle
        globalKeypad.maximumLength = 4
        globalKeypad.showPeriodKey = false
        globalKeypad.showPlusKey = false
        globalKeypad.showMinusKey = false
        globalKeypad.showCancelKey = true
        globalKeypad.passwordField = false
        globalKeypad.text = code
        globalKeypad.targetTextField = keypadTarget
        globalKeypad.show()
    }

    labelPixelSize: technicalStyle && technicalStyle.body1FontPixelSize !== undefined ? technicalStyle.body1FontPixelSize : 20
    labelColor: technicalStyle && technicalStyle.darkColor1 !== undefined ? technicalStyle.darkColor1 : "black"

    // What the keypad writes into on Enter.
    QtObject {
        id: keypadTarget

        property string text: ""

        function keyboardEnter() {
            // Digits only: the keypad's other keys are hidden, a stray character is dropped.
            root.code = text.replace(/[^0-9]/g, "").substring(0, 4)
        }
    }

    Row {
        anchors.fill: parent
        spacing: 20
        layoutDirection: Qt.RightToLeft

        Image {
            objectName: "codeEdit"
            anchors.verticalCenter: parent.verticalCenter
            width: 50
            height: 50
            fillMode: Image.PreserveAspectFit
            source: "qrc:/Zt/ServiceMenu/edit_icon.png"

            MouseArea {
                anchors.fill: parent
                onClicked: root.openKeypad()
            }
        }
        Text {
            objectName: "codeText"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 50 - parent.spacing
            horizontalAlignment: Text.AlignRight
            elide: Text.ElideLeft
            text: root.code
            color: root.labelColor
            font.pixelSize: root.labelPixelSize
        }
    }
}
