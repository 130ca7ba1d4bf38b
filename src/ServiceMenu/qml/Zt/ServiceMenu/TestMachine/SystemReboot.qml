import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../Components"

// The automatic reboots of the system (at most five, each on a day at a time) and the immediate reboot.
ConfigurationView {
    id: root

    readonly property QtObject schedule: currentConfig ? currentConfig.rebootSystemSettings : null
    readonly property int maximumTasks: 5

    objectName: "systemReboot"
    action: MenuItem.ActionSystemReboot
    title: qsTr("System reboot") + tr.bind
    subtitle: qsTr("Schedule system reboot") + tr.bind
    description: qsTr("Set automatic system reboot") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property int taskCount: tasks.count

        function restore() {
            if (root.schedule) {
                root.schedule.restoreSchedulation()
                root.schedule.updateIsAsInit()
            }
        }

        modified: root.schedule !== null && !root.schedule.isSchedulationAsInit

        onPageShown: restore()
        onPageCompleted: restore()
        onSave: {
            if (!root.schedule)
                return
            if (!root.schedule.isSchedulationValid()) {
                guiManager.displayToast(qsTr("Configuration not saved.\nPlease, specify day of reboot scheduling.")
                                        + tr.bind)
                return
            }
            logger.qmlEventLogParameter("Saving automatic reboot")
            guiManager.serviceMenuModule.displaySaveToast(root.schedule.saveAll())
            root.schedule.updateIsAsInit()
        }
        onDiscard: {
            restore()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        QtObject {
            id: rebootQuestion

            function confirmed() {
                machine.rebootManager.rebootSystem()
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Repeater {
                id: tasks

                model: root.schedule ? root.schedule.scheduledTasks : []

                ZTRowBase {
                    id: taskRow

                    readonly property QtObject task: modelData

                    objectName: "reboot" + index
                    width: parent.width
                    label: qsTr("Reboot") + " " + (index + 1) + tr.bind

                    Row {
                        anchors.fill: parent
                        spacing: 10

                        ZTComboBox {
                            objectName: "day"
                            width: (parent.width - 70) / 2
                            height: parent.height
                            model: taskRow.task.dayStrings
                            // Day codes start at 1; 0 is a task without a day.
                            initialValue: taskRow.task.day - 1
                            onCurrentIndexChangedByUser: {
                                taskRow.task.day = currentIndex + 1
                                root.schedule.updateIsAsInit()
                            }
                        }
                        ZTComboBox {
                            objectName: "hour"
                            width: (parent.width - 70) / 4
                            height: parent.height
                            model: taskRow.task.hourStrings
                            initialValue: taskRow.task.hour
                            onCurrentIndexChangedByUser: {
                                taskRow.task.hour = currentIndex
                                root.schedule.updateIsAsInit()
                            }
                        }
                        Text {
                            height: parent.height
                            verticalAlignment: Text.AlignVCenter
                            text: ":"
                            font.pixelSize: 24
                        }
                        ZTComboBox {
                            objectName: "minute"
                            width: (parent.width - 70) / 4
                            height: parent.height
                            model: taskRow.task.minStrings
                            initialValue: taskRow.task.min
                            onCurrentIndexChangedByUser: {
                                taskRow.task.min = currentIndex
                                root.schedule.updateIsAsInit()
                            }
                        }
                        TechnicalButton {
                            objectName: "remove"
                            width: 40
                            height: parent.height
                            text: "X"
                            onClicked: {
                                // The row goes with its task: nothing of it may be used after the removal.
                                var schedule = root.schedule
                                schedule.removeTask(taskRow.task)
                                schedule.updateIsAsInit()
                            }
                        }
                    }
                }
            }

            TechnicalButtonRow {
                objectName: "addReboot"
                width: parent.width
                buttonText: qsTr("Add automatic reboot") + tr.bind
                button.enabled: root.schedule !== null && page.taskCount < root.maximumTasks
                onClicked: {
                    root.schedule.addTask()
                    root.schedule.updateIsAsInit()
                }
            }

            TechnicalButtonRow {
                objectName: "rebootNow"
                width: parent.width
                buttonText: qsTr("Reboot now") + tr.bind
                onClicked: {
                    globalConfirmDialog.title = qsTr("Warning") + tr.bind
                    globalConfirmDialog.text = qsTr("The system will reboot now. Continue?") + tr.bind
                    globalConfirmDialog.target = rebootQuestion
                    globalConfirmDialog.show()
                }
            }
        }
    }
}
