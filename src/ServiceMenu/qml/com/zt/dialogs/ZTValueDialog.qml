import QtQuick 2.15
import com.zt.controls 1.0

// Asks for one number between min and max; Ok emits confirmed with value set.
ZTConfirmDialog {
    id: root

    property real initValue: 0
    property real min: 0
    property real max: 100
    property int decimals: 0
    property alias value: picker.value
    property alias picker: picker

    closeOnConfirm: false
    onOpened: picker.reset()

    ZTPickerWithKeypad {
        id: picker

        objectName: "valuePicker"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 80
        width: Math.min(400, parent.width)
        min: root.min
        max: root.max
        decimalPoint: root.decimals
        initialValue: root.initValue
    }
}
