import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0

// Asks before a cleaning starts; for a mixer rinse the water dose is chosen here, and a refused start shows
// the failures in its place.
ZTConfirmDialog {
    id: root

    property int moduleCleaning: CleaningSettings.RinsingNotValid
    property bool failureDialogVisible: false
    readonly property bool rinsingDoseVisible: !guiSettings.hasCleaningDoseSettable
        && moduleCleaning !== CleaningSettings.RinsingBrewer
        && moduleCleaning !== CleaningSettings.RinsingBrewerWithTablet
        && moduleCleaning !== CleaningSettings.RinsingTeaBrewer
        && moduleCleaning !== CleaningSettings.RinsingTossaniBrewer
    readonly property int dose: rinsingDoseVisible && contentItem ? contentItem.pickerValue : 0

    signal confirmedRinse()
    signal needProgressDialog()

    // The dose in US fluid ounces, one decimal.
    function ouncesText(millilitres) {
        return (millilitres * 0.03381).toFixed(1)
    }

    width: appLayout ? appLayout.dialogsWidth : 0
    height: appLayout ? appLayout.canisterDialogsHeight : 0
    title: qsTr("Cleaning confirm") + tr.bind
    text: qsTr("Do you want to start the cleaning process?") + tr.bind
    closeOnConfirm: false
    textVerticalAlignment: Text.AlignTop

    onConfirmed: confirmedRinse()
    onRejected: {
        failureDialogVisible = false
        close()
    }

    content: Component {
        Item {
            readonly property real pickerValue: dosePicker.value

            ZTPickerWithKeypadRow {
                id: dosePicker

                objectName: "rinsingDosePicker"
                visible: root.rinsingDoseVisible && !root.failureDialogVisible
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                label: qsTr("Mixers cleaning dose") + tr.bind
                description: qsTr("set dose used to clean a single mixer") + tr.bind
                min: 10
                max: 150
                initialValue: 50
                unitText: "ml.(" + root.ouncesText(value) + " oz.)"
                onValueChangedByUser: {
                    if (value < 30)
                        guiManager.displayToast(qsTr("Warning: dosage is too small") + tr.bind)
                }
            }

            Column {
                objectName: "cleaningFailureView"
                visible: root.failureDialogVisible
                width: parent.width
                spacing: 5

                Text {
                    objectName: "failureListTitle"
                    width: parent.width
                    font.pixelSize: appStyle.body1FontPixelSize
                    text: qsTr("failure list:") + tr.bind
                }

                Repeater {
                    model: root.failureDialogVisible ? machine.activeFailuresList : []

                    FailureLine {
                        objectName: "cleaningFailure"
                        width: parent.width
                        font.pixelSize: appStyle.body1FontPixelSize
                        color: "red"
                        text: modelData.translatedName + tr.bind
                    }
                }
            }
        }
    }
}
