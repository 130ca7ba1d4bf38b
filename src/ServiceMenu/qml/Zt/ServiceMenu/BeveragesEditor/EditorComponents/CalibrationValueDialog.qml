import QtQuick 2.15
import com.zt.dialogs 1.0
import "../../Components"

// What a calibration dispensed, typed by the technician; where it is offered, the run may be made again.
ZTValueDialog {
    id: root

    property bool retryVisible: false

    signal retry()

    title: qsTr("Erogation finished") + tr.bind
    height: 480
    textVerticalAlignment: Text.AlignTop

    TechnicalButton {
        objectName: "retryCalibrationButton"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: root.picker.top
        anchors.bottomMargin: 15
        width: Math.min(400, parent.width)
        height: 60
        visible: root.retryVisible
        text: qsTr("Retry calibration") + tr.bind
        onClicked: {
            root.close()
            root.retry()
        }
    }
}
