import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "Components"

// The editor of one environment variable: its description, what editing it means, an editor by its type (a text,
// a check box for "1" and "0", a number) and "Unset", "Apply" and "Close". Unset and Apply leave the change
// pending in the variable until the page is saved.
ZTDialogBase {
    id: root

    // The variable edited (EnvVarUi), null while none.
    property QtObject envVar: null
    readonly property bool editable: envVar !== null && envVar.editable
    readonly property int type: envVar !== null ? envVar.type : EnvVarUi.String
    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null
    readonly property int pixelSize: technicalStyle && technicalStyle.body1FontPixelSize !== undefined
                                     ? technicalStyle.body1FontPixelSize : 20

    // The value in effect: the pending one while modified, else the environment's, else the build's; empty when
    // none is set.
    function currentValue() {
        if (envVar === null)
            return ""
        if (envVar.isModified && envVar.isNewStringValueEnvSet)
            return envVar.newStringValueEnv
        if (!envVar.isModified && envVar.isStringValueEnvSet)
            return envVar.stringValueEnv
        return envVar.isStringValueDefineSet ? envVar.stringValueDefine : ""
    }

    function open(variable) {
        envVar = variable
        title = qsTr("Variable ") + tr.bind + (variable ? variable.name : "")
        var value = currentValue()
        textEditor.text = value
        boolEditor.checked = value === "1"
        var number = parseInt(value, 10)
        intEditor.initialValue = isNaN(number) ? 0 : number
        intEditor.reset()
        show()
    }

    function unset() {
        if (!editable)
            return
        envVar.setNewStringValueEnvNone()
        close()
    }

    function apply() {
        if (!editable)
            return
        var value = type === EnvVarUi.Boolean ? (boolEditor.checked ? "1" : "0")
                                              : (type === EnvVarUi.Integer ? String(Math.round(intEditor.value))
                                                                           : textEditor.text)
        envVar.setNewStringValueEnv(value)
        close()
    }

    objectName: "environmentVariableEditor"
    parent: Window.window ? Window.window.contentItem : null
    width: 800
    height: 520
    onVisibleChanged: {
        if (!visible)
            envVar = null
    }

    Column {
        anchors.fill: parent
        spacing: 15

        Text {
            objectName: "envVarDescription"
            width: parent.width
            text: root.envVar ? root.envVar.description : ""
            wrapMode: Text.Wrap
            font.italic: true
            font.pixelSize: root.pixelSize
        }
        Text {
            objectName: "envVarNotEditable"
            width: parent.width
            visible: root.envVar !== null && !root.envVar.editable
            text: qsTr("This variable cannot be modified") + tr.bind
            wrapMode: Text.Wrap
            font.pixelSize: root.pixelSize
        }
        Text {
            objectName: "envVarNeedsRestart"
            width: parent.width
            visible: root.envVar !== null && root.envVar.needsRestart
            text: qsTr("This variable needs application to restart to be applied") + tr.bind
            wrapMode: Text.Wrap
            font.pixelSize: root.pixelSize
        }
        TechnicalTextField {
            id: textEditor

            objectName: "envVarTextEditor"
            width: parent.width
            height: 60
            visible: root.type === EnvVarUi.String
            readOnly: !root.editable
            keyboardTitle: root.title
        }
        ZTCheckBox {
            id: boolEditor

            objectName: "envVarBoolEditor"
            visible: root.type === EnvVarUi.Boolean
            enabled: root.editable
        }
        TechnicalPickerWithKeypadRow {
            id: intEditor

            objectName: "envVarIntEditor"
            width: parent.width
            visible: root.type === EnvVarUi.Integer
            enabled: root.editable
            label: root.envVar ? root.envVar.name : ""
            keypadTitle: root.title
            min: -1000000
            max: 1000000
        }
    }

    Row {
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 30

        TechnicalButton {
            objectName: "envVarUnset"
            width: 200
            height: 60
            enabled: root.editable
            text: qsTr("Unset") + tr.bind
            onClicked: root.unset()
        }
        TechnicalButton {
            objectName: "envVarApply"
            width: 200
            height: 60
            enabled: root.editable
            text: qsTr("Apply") + tr.bind
            onClicked: root.apply()
        }
        TechnicalButton {
            objectName: "envVarClose"
            width: 200
            height: 60
            text: qsTr("Close") + tr.bind
            onClicked: root.close()
        }
    }
}
