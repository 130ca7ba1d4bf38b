import QtQuick 2.15
import com.zt 1.0

// One row of the environment-variable table: the name, the build's default and the value in the environment (the
// pending one while modified); a value not set shows "Not set" in italics, a modified row is bold.
Rectangle {
    id: root

    // The variable (EnvVarUi), null while none.
    property QtObject envVar: null
    property int pixelSize: 18
    property color textColor: "black"
    readonly property bool defineSet: envVar !== null && envVar.isStringValueDefineSet
    readonly property bool envSet: envVar !== null && (envVar.isModified ? envVar.isNewStringValueEnvSet
                                                                         : envVar.isStringValueEnvSet)
    readonly property string envText: envVar === null ? "" : (envVar.isModified ? envVar.newStringValueEnv
                                                                                : envVar.stringValueEnv)

    signal clicked()

    height: Math.max(50, Math.max(nameText.implicitHeight, defineText.implicitHeight, envValueText.implicitHeight) + 10)
    border.color: "#c0c0c0"
    border.width: 1

    Row {
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10

        Text {
            id: nameText

            objectName: "envVarName"
            width: parent.width * 0.5
            anchors.verticalCenter: parent.verticalCenter
            text: root.envVar ? root.envVar.name : ""
            wrapMode: Text.WrapAnywhere
            color: root.textColor
            font.pixelSize: root.pixelSize
            font.bold: root.envVar !== null && root.envVar.isModified
        }
        Text {
            id: defineText

            objectName: "envVarDefine"
            width: parent.width * 0.25
            anchors.verticalCenter: parent.verticalCenter
            text: root.defineSet ? root.envVar.stringValueDefine : qsTr("Not set") + tr.bind
            wrapMode: Text.WrapAnywhere
            color: root.textColor
            font.pixelSize: root.pixelSize
            font.italic: !root.defineSet
            font.bold: root.envVar !== null && root.envVar.isModified
        }
        Text {
            id: envValueText

            objectName: "envVarValue"
            width: parent.width * 0.25
            anchors.verticalCenter: parent.verticalCenter
            text: root.envSet ? root.envText : qsTr("Not set") + tr.bind
            wrapMode: Text.WrapAnywhere
            color: root.textColor
            font.pixelSize: root.pixelSize
            font.italic: !root.envSet
            font.bold: root.envVar !== null && root.envVar.isModified
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
