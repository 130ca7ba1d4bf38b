import QtQuick 2.15
import com.zt.controls 1.0

// An address row of the network pages: the address in bold and, while it may be edited, the edit icon.
ZTRowBase {
    id: root

    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null
    property string address: ""
    property string initialValue: ""
    property bool editable: true
    readonly property bool modified: address !== initialValue

    signal editClicked()

    function reset() {
        address = Qt.binding(function() { return root.initialValue })
    }

    labelPixelSize: technicalStyle && technicalStyle.body1FontPixelSize !== undefined ? technicalStyle.body1FontPixelSize : 20
    labelColor: technicalStyle && technicalStyle.darkColor1 !== undefined ? technicalStyle.darkColor1 : "black"

    Text {
        objectName: "addressText"
        anchors.left: parent.left
        anchors.right: editIcon.left
        anchors.verticalCenter: parent.verticalCenter
        font.pixelSize: root.labelPixelSize
        font.bold: true
        elide: Text.ElideRight
        text: root.address
    }
    ZTImageButton {
        id: editIcon

        objectName: "addressEdit"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 50
        height: 50
        visible: root.editable
        source: "qrc:/Zt/ServiceMenu/edit_icon.png"
        onClicked: root.editClicked()
    }
}
