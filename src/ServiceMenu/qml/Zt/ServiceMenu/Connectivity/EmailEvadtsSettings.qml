import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../Components"

// When EVA-DTS status e-mails are sent: up to five day-and-time tasks, applied to the schedule at once and undone
// by Discard; a task without a day cannot be saved.
ConfigurationView {
    id: root

    readonly property int maxTasks: 5
    readonly property var schedule: currentConfig && currentConfig.emailSettings
                                    ? currentConfig.emailSettings.emailEvadtsSettings : null

    objectName: "emailEvadtsSettings"
    action: MenuItem.ActionEmailEvadtsSettings
    title: qsTr("EVADTS status emails") + tr.bind
    subtitle: qsTr("Send emails for EVADTS status") + tr.bind
    description: qsTr("Set automatic emails for EVADTS status") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property var schedule: root.schedule

        modified: schedule !== null && !schedule.isSchedulationAsInit

        onSave: {
            if (!schedule) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            if (!schedule.isSchedulationValid()) {
                guiManager.displayToast(qsTr("Configuration not saved.\nPlease, specify day of email scheduling.") + tr.bind)
                return
            }
            logger.qmlEventLogParameter("Saving emailEvadtsSettings")
            guiManager.serviceMenuModule.displaySaveToast(schedule.saveAll())
        }
        onDiscard: {
            if (schedule)
                schedule.restoreSchedulation()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        Connections {
            target: typeof tr !== "undefined" ? tr : null
            ignoreUnknownSignals: true
            function onLanguageChanged() {
                if (page.schedule)
                    page.schedule.scheduledTasksChanged()
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Repeater {
                id: taskRepeater

                model: page.schedule ? page.schedule.scheduledTasks : []

                Row {
                    id: taskRow

                    readonly property var task: modelData

                    objectName: "task" + index
                    width: parent.width
                    height: 70
                    spacing: 10

                    ZTComboBoxWithDialog {
                        objectName: "taskDay"
                        width: taskRow.width * 0.4
                        height: 60
                        dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                        model: taskRow.task.dayStrings
                        initialValue: taskRow.task.day > 0 ? taskRow.task.dayStrings[taskRow.task.day - 1] : ""
                        dialogTitle: qsTr("Day") + tr.bind
                        onSelectionChangedByUser: {
                            taskRow.task.day = index + 1
                            page.schedule.updateIsAsInit()
                        }
                    }
                    ZTComboBoxWithDialog {
                        objectName: "taskHour"
                        width: taskRow.width * 0.15
                        height: 60
                        dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                        model: taskRow.task.hourStrings
                        initialValue: taskRow.task.hourStrings[taskRow.task.hour]
                        dialogTitle: qsTr("Hour") + tr.bind
                        onSelectionChangedByUser: {
                            taskRow.task.hour = index
                            page.schedule.updateIsAsInit()
                        }
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: ":"
                        font.pixelSize: 24
                    }
                    ZTComboBoxWithDialog {
                        objectName: "taskMinute"
                        width: taskRow.width * 0.15
                        height: 60
                        dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                        model: taskRow.task.minStrings
                        initialValue: taskRow.task.minStrings[taskRow.task.min]
                        dialogTitle: qsTr("Minute") + tr.bind
                        onSelectionChangedByUser: {
                            taskRow.task.min = index
                            page.schedule.updateIsAsInit()
                        }
                    }
                    ZTImageButton {
                        objectName: "removeTask"
                        width: 40
                        height: 40
                        anchors.verticalCenter: parent.verticalCenter
                        source: "qrc:/Zt/ServiceMenu/images/delete.png"
                        onClicked: {
                            page.schedule.removeTask(taskRow.task)
                            page.schedule.updateIsAsInit()
                        }
                    }
                }
            }
            TechnicalButton {
                objectName: "addTask"
                text: qsTr("Add automatic email") + tr.bind
                enabled: page.schedule !== null && taskRepeater.count < root.maxTasks
                onClicked: {
                    page.schedule.addTask(null)
                    page.schedule.updateIsAsInit()
                }
            }
        }
    }
}
