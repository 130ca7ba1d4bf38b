import QtQuick 2.15
import com.zt 1.0
import ".."
import "../Components"

// The daily cleaning: the cleaning buttons of the machine's modules, with the mixer doses where the model lets
// them be set (then Save and Discard are shown). It opens with a configuration, without a control board failure
// and once the boiler is filled; otherwise touching it tells why.
InputOutputSettingsView {
    id: root

    readonly property bool boardFailure: {
        if (machineHub === null)
            return false
        void machineHub.activeFailuresList
        return machineHub.isFailureActuatorBoardActive()
    }
    readonly property bool boilerFilled: machineHub !== null && machineHub.isBoilerFilled

    objectName: "systemCleaningView"
    action: MenuItem.ActionCleaning
    title: qsTr("Cleaning / Rinsing") + tr.bind
    subtitle: qsTr("Cleaning / Rinsing machine elements") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_automatic_cleaning.png"
    saveDiscardVisible: hardware !== null && hardware.hasCleaningDoseSettable
    extraCondition: !boardFailure && boilerFilled
    extraRefusal: boardFailure ? qsTr("Not available because of Machine control board error") + tr.bind
                               : qsTr("Not available because boiler installation is running, wait until procedure finish")
                                 + tr.bind

    content: Component {
        CleaningComponent {
            objectName: "systemCleaningBody"
        }
    }
}
