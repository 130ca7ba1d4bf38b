import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The cleaning-warning limits of each rinsing kind, edited on the modifiable copy of the warning list that the
// cleaning settings keep; the cup catchers' cleaning is confirmed here at once, apart from Save.
ConfigurationView {
    id: root

    readonly property var machineSettings: currentConfig ? currentConfig.machineSettings : null
    readonly property var cleaningSettings: machineSettings ? machineSettings.cleaningSettings : null

    objectName: "cleaningWarningsView"
    action: MenuItem.ActionCleaningWarningSettings
    //: used to set up parameters to manage warning cleaning behaviour
    title: qsTr("Cleaning Warning management settings") + tr.bind
    subtitle: qsTr("Set warnings cleaning parameters") + tr.bind
    description: qsTr("Set warnings cleaning parameters for your coffee machine") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_cleaning.png"

    content: TechnicalPageContent {
        id: page

        readonly property var warnings: root.cleaningSettings ? root.cleaningSettings.warningCleanings : []
        // The cup catchers' question being asked: 0 none, 1 the first, 2 the double confirmation.
        property int cupCatcherQuestion: 0

        function askCupCatchers() {
            cupCatcherQuestion = 1
            //: Cup catchers were cleaned
            globalConfirmDialog.title = qsTr("Cup catchers cleaned") + tr.bind
            //: Ask to the user if he performed the manual clean operation
            globalConfirmDialog.text = qsTr("Have you already cleaned cup catchers?") + tr.bind
            globalConfirmDialog.confirmLabel = qsTr("Yes") + tr.bind
            globalConfirmDialog.closeOnConfirm = false
            globalConfirmDialog.width = page.width * 0.8
            globalConfirmDialog.target = page
            globalConfirmDialog.show()
        }

        // The shared confirmation's answer.
        function confirmed() {
            if (cupCatcherQuestion === 1) {
                cupCatcherQuestion = 2
                globalConfirmDialog.title = qsTr("Cup cathcers cleaned") + tr.bind
                //: Ask to the user a double confirmation on manual deep clean of component
                globalConfirmDialog.text = qsTr("Do you confirm to have already performed manual deep cleaning?")
                        + tr.bind
                globalConfirmDialog.confirmLabel = qsTr("Yes") + tr.bind
                return
            }
            if (cupCatcherQuestion === 2) {
                cupCatcherQuestion = 0
                globalConfirmDialog.close()
                machine.clearWarningTimer(CleaningSettings.RinsingMulticup)
            }
        }

        modified: root.cleaningSettings !== null && !root.cleaningSettings.isCleaningWarningInitialState

        onPageShown: {
            if (root.cleaningSettings)
                root.cleaningSettings.restoreWarningList()
        }
        onPageCompleted: {
            if (root.cleaningSettings)
                root.cleaningSettings.restoreWarningList()
        }
        onPageHidden: {
            if (root.cleaningSettings)
                root.cleaningSettings.clearModifiableWarningList()
        }
        onSave: {
            logger.qmlEventLogParameter(qsTr("Maintenance settings saved") + tr.bind)
            var saved = root.cleaningSettings !== null && root.cleaningSettings.saveWarningList()
            machine.updateCleaningWarningTimers(0)
            guiManager.serviceMenuModule.displaySaveToast(saved)
        }
        onDiscard: {
            if (root.cleaningSettings)
                root.cleaningSettings.discardWarningList()
            guiManager.serviceMenuModule.displayDiscardToast(root.cleaningSettings !== null)
        }

        Connections {
            target: globalConfirmDialog

            function onVisibleChanged() {
                if (!globalConfirmDialog.visible)
                    page.cupCatcherQuestion = 0
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Repeater {
                objectName: "warnings"
                model: page.warnings

                Column {
                    readonly property var warning: modelData

                    objectName: "warning" + warning.module
                    width: parent.width
                    spacing: root.vSpacing

                    RinsingKindTitle {
                        kind: warning.module
                        listing: RinsingKindTitle.Warnings
                    }
                    TechnicalCheckBoxRow {
                        objectName: "warningEnable"
                        width: parent.width
                        label: qsTr("Enable") + tr.bind
                        description: qsTr("Enable/Disable Cleaning Warning") + tr.bind
                        checked: warning.enable
                        onCheckedChangedByUser: {
                            warning.enable = checked
                            checked = Qt.binding(function() { return warning.enable })
                        }
                    }
                    TechnicalPickerWithKeypadRow {
                        objectName: "warningTime"
                        width: parent.width
                        label: qsTr("Time") + tr.bind
                        description: qsTr("Delta Time before Cleaning Warning") + tr.bind
                        keypadTitle: label
                        min: 0
                        max: 2000
                        unitText: qsTr("hours") + tr.bind
                        initialValue: warning.deltaTime
                        onValueChangedByUser: {
                            warning.deltaTime = value
                            reset()
                        }
                    }
                    TechnicalPickerWithKeypadRow {
                        objectName: "warningCups"
                        width: parent.width
                        label: qsTr("Beverages count") + tr.bind
                        description: qsTr("Set number of beverages before show warning of maintenance") + tr.bind
                        keypadTitle: label
                        min: 0
                        max: 2000
                        unitText: qsTr("delivery") + tr.bind
                        initialValue: warning.deltaCup
                        onValueChangedByUser: {
                            warning.deltaCup = value
                            reset()
                        }
                    }
                    TechnicalCheckBoxRow {
                        objectName: "warningBlock"
                        width: parent.width
                        visible: warning.module !== CleaningSettings.RinsingTeaUmount
                        label: qsTr("Make Cleaning warning a blocking Failure") + tr.bind
                        description: qsTr("Enable/Disable machine out of service when a warning limit (time or cup) is reached")
                                     + tr.bind
                        checked: warning.machineBlock
                        onCheckedChangedByUser: {
                            warning.machineBlock = checked
                            checked = Qt.binding(function() { return warning.machineBlock })
                        }
                    }
                    TechnicalButtonRow {
                        objectName: "cupCatchersCleaned"
                        width: parent.width
                        visible: warning.module === CleaningSettings.RinsingMulticup
                        //: Multicup settings
                        label: qsTr("Cup catchers has just been cleaned") + tr.bind
                        description: qsTr("Reset cup catcher counter") + tr.bind
                        //: Confirm button in multicup settings
                        buttonText: qsTr("Confirm") + tr.bind
                        onClicked: page.askCupCatchers()
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        visible: index < page.warnings.length - 1
                        color: "#a0a0a0"
                    }
                }
            }
        }
    }
}
