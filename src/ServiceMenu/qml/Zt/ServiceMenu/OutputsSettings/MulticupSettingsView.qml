import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../Components"

// The multicup unit's settings: the wait after a cup is removed, the cup catcher switched off, and the columns
// that use their electromagnet. Switching the catcher off is asked first; switching it on again resets the
// multicup failures once stored.
MulticupView {
    id: root

    objectName: "multicupSettingsView"
    action: MenuItem.ActionMulticupSettingsView
    title: qsTr("Multicup Settings") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property var manager: root.manager
        readonly property var columns: manager ? manager.columns : []
        property bool saved: false

        function magnetsModified() {
            for (var i = 0; i < magnetRows.count; ++i) {
                var row = magnetRows.itemAt(i)
                if (row && row.modified)
                    return true
            }
            return false
        }

        function load() {
            if (!manager)
                return
            timeRow.initialValue = manager.timeAfterRemoveCup
            timeRow.reset()
            catcherRow.initialValue = manager.cupCatcherDisabled
            catcherRow.reset()
            for (var i = 0; i < magnetRows.count; ++i)
                magnetRows.itemAt(i).reset()
        }

        function store() {
            if (!manager)
                return
            savingDialog.show()
            var wasDisabled = manager.cupCatcherDisabled
            var previousTime = manager.timeAfterRemoveCup
            manager.timeAfterRemoveCup = Math.round(timeRow.value)
            manager.cupCatcherDisabled = catcherRow.checked
            var magnetsSaved = true
            for (var i = 0; i < magnetRows.count; ++i) {
                var row = magnetRows.itemAt(i)
                if (!row.modified)
                    continue
                var magnetWas = columns[i].useElectromagnet
                columns[i].useElectromagnet = row.checked
                if (!manager.saveColumn(i)) {
                    columns[i].useElectromagnet = magnetWas
                    magnetsSaved = false
                }
            }
            var settingsSaved = manager.saveSettings()
            if (!settingsSaved) {
                manager.timeAfterRemoveCup = previousTime
                manager.cupCatcherDisabled = wasDisabled
            }
            if (settingsSaved && wasDisabled && !manager.cupCatcherDisabled)
                machine.resetMulticupFailures()
            saved = settingsSaved && magnetsSaved
            // Refused, the page says the previous values are restored: the rows show what is stored.
            load()
            savingEnd.restart()
        }

        // The shared confirmation's answer on switching the catcher off.
        function confirmed() {
            store()
        }

        modified: timeRow.modified || catcherRow.modified || magnetsModified()

        onPageShown: load()
        onPageCompleted: load()
        onDiscard: {
            timeRow.reset()
            catcherRow.reset()
            for (var i = 0; i < magnetRows.count; ++i)
                magnetRows.itemAt(i).reset()
        }
        onSave: {
            if (catcherRow.checked && catcherRow.modified) {
                globalConfirmDialog.title = qsTr("Disable cup catcher") + tr.bind
                globalConfirmDialog.text = qsTr("With this modification the cup catcher won’t move again and all columns will be overwritten with the values associated to column 1, Do you wish to continue?")
                        + tr.bind
                globalConfirmDialog.target = page
                globalConfirmDialog.show()
                return
            }
            store()
        }

        Timer {
            id: savingEnd

            interval: 1000
            onTriggered: {
                savingDialog.close()
                guiManager.displayToast(page.saved ? qsTr("Settings saved.") + tr.bind
                                                   : qsTr("Failed to save settings. Previous values restored.") + tr.bind)
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalPickerWithKeypadRow {
                id: timeRow

                objectName: "timeAfterRemoveCup"
                width: parent.width
                label: qsTr("Time after remove cup") + tr.bind
                min: 0
                max: 500
            }
            TechnicalCheckBoxRow {
                id: catcherRow

                objectName: "disableCupCatcher"
                width: parent.width
                label: qsTr("Disable cup catcher") + tr.bind
            }
            Text {
                width: parent.width
                text: qsTr("Use electromagnet for:") + tr.bind
                font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
            }
            Repeater {
                id: magnetRows

                model: page.columns

                TechnicalCheckBoxRow {
                    objectName: "electromagnet" + index
                    width: parent.width
                    label: qsTr(" column %1").arg(index + 1) + tr.bind
                    initialValue: modelData.useElectromagnet
                }
            }
        }

        ZTDialogBase {
            id: savingDialog

            objectName: "multicupSavingDialog"
            parent: page.Window.window ? page.Window.window.contentItem : page
            showTitleBar: false
            height: 200

            Text {
                anchors.centerIn: parent
                font.pixelSize: 26
                text: qsTr("Saving settings...") + tr.bind
            }
        }
    }
}
