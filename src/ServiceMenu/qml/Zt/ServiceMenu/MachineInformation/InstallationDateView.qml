import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../Components"

// The machine's first day of work: a date picker starting at the stored installation date, or at today's date
// when none is stored.
MachineInformationPage {
    id: root

    objectName: "installationDateView"
    action: MenuItem.ActionInstallationDate
    title: qsTr("Installation Date") + tr.bind
    subtitle: qsTr("First day of work for this machine") + tr.bind

    content: TechnicalPageContent {
        id: body

        function init() {
            var stored = machine.installationDate
            if (stored instanceof Date && !isNaN(stored.getTime())) {
                picker.initialDay = stored.getDate()
                picker.initialMonth = stored.getMonth() + 1
                picker.initialYear = stored.getFullYear()
            } else {
                picker.initialDay = parseInt(gGuiEnv.currentDateTime("dd"), 10)
                picker.initialMonth = parseInt(gGuiEnv.currentDateTime("MM"), 10)
                picker.initialYear = parseInt(gGuiEnv.currentDateTime("yyyy"), 10)
            }
            picker.reset()
            picker.isInit = true
        }

        modified: picker.isInit && (picker.day !== picker.initialDay || picker.month !== picker.initialMonth
                                    || picker.year !== picker.initialYear)

        onPageCompleted: init()
        onPageShown: init()
        onDiscard: init()
        onSave: {
            // A refused store puts the machine's date back: the page keeps the edit.
            if (!machine.saveInstallationDate(new Date(picker.year, picker.month - 1, picker.day))) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            root.toast(qsTr("Installation Date Saved") + tr.bind)
            init()
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalLabelTextRow {
                objectName: "installationDateRow"
                width: parent.width
                label: qsTr("Installation Date") + ": " + tr.bind
                description: qsTr("Set installation date") + tr.bind
                controlHeight: picker.implicitHeight

                DatePicker {
                    id: picker

                    objectName: "installationDatePicker"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    maxYear: 2035
                    enabled: isInit
                }
            }
            TechnicalLabelTextRow {
                objectName: "installationDateFormat"
                width: parent.width
                label: qsTr("(dd.mm.yy)") + tr.bind
                description: qsTr("date format, day month year ") + tr.bind
            }
        }
    }
}
