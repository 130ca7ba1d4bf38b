import QtQuick 2.15
import com.zt.dialogs 1.0

// One choice of the price filter: its label (a tap shows its help text) over a combo box whose entries open in the
// root window's list dialog.
Column {
    id: root

    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null
    property string label: ""
    property string description: ""
    property bool showDescription: false
    property alias model: combo.model
    property alias currentIndex: combo.currentIndex
    readonly property alias currentValue: combo.currentValue
    property alias dialogTitle: combo.dialogTitle
    property alias comboBox: combo

    signal chosen(int index)

    spacing: 4

    Text {
        objectName: "choiceLabel"
        width: parent.width
        text: root.label
        color: root.technicalStyle ? root.technicalStyle.darkColor1 : "black"
        font.pixelSize: root.technicalStyle ? root.technicalStyle.body1FontPixelSize : 20
        elide: Text.ElideRight

        MouseArea {
            anchors.fill: parent
            enabled: root.description !== ""
            onClicked: root.showDescription = !root.showDescription
        }
    }
    Text {
        objectName: "choiceDescription"
        width: parent.width
        visible: root.showDescription && root.description !== ""
        text: root.description
        color: "#606060"
        font.pixelSize: Math.round((root.technicalStyle ? root.technicalStyle.body1FontPixelSize : 20) * 0.7)
        wrapMode: Text.Wrap
    }
    ZTComboBoxWithDialog {
        id: combo

        objectName: "choiceCombo"
        width: parent.width
        height: 60
        pixelSize: root.technicalStyle ? root.technicalStyle.body1FontPixelSize : 20
        textColor: root.technicalStyle ? root.technicalStyle.darkColor1 : "black"
        borderColor: root.technicalStyle ? root.technicalStyle.darkColor1 : "black"
        color: root.technicalStyle ? root.technicalStyle.lightColor1 : "white"
        Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
        onSelectionChangedByUser: root.chosen(index)
    }
}
