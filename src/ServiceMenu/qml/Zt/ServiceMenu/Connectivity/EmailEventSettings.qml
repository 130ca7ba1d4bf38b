import QtQuick 2.15
import com.zt 1.0
import "../Components"

// Which events raise an e-mail: one box per event module, applied to the settings at once, and the slave
// machines' box, kept in the page until Save.
ConfigurationView {
    id: root

    readonly property var events: currentConfig && currentConfig.emailSettings
                                  ? currentConfig.emailSettings.emailEventSettings : null

    objectName: "emailEventSettings"
    action: MenuItem.ActionEmailEventSettings
    title: qsTr("Event alerts") + tr.bind
    subtitle: qsTr("Set event alerts") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property var events: root.events
        property var eventList: []

        function rebuild() {
            var list = []
            var codes = events ? events.allEvents : []
            for (var i = 0; i < codes.length; ++i)
                list.push(codes[i])
            eventList = []
            eventList = list
        }

        function readSlaveFlag() {
            slaveRow.initialValue = events ? events.slaveMachinesEnabled : false
            slaveRow.reset()
        }

        function init() {
            rebuild()
            readSlaveFlag()
            selectAllRow.checked = false
        }

        function selectAll(on) {
            for (var i = 0; i < eventRepeater.count; ++i) {
                var row = eventRepeater.itemAt(i)
                if (row && row.visible && row.checked !== on) {
                    row.checked = on
                    events.setEvent(row.event, on)
                }
            }
            slaveRow.checked = on
        }

        modified: events !== null && (slaveRow.modified || !events.isInitState)

        onPageCompleted: init()
        onPageShown: init()
        onSave: {
            if (!events) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            events.slaveMachinesEnabled = slaveRow.checked
            var saved = events.saveAll()
            guiManager.serviceMenuModule.displaySaveToast(saved)
            readSlaveFlag()
        }
        onDiscard: {
            if (events)
                events.restoreEventModules()
            init()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            EmailSelectAllRow {
                id: selectAllRow

                width: parent.width
                onCheckedChangedByUser: page.selectAll(checked)
            }
            Repeater {
                id: eventRepeater

                model: page.eventList

                TechnicalCheckBoxRow {
                    readonly property int event: modelData

                    objectName: "event" + modelData
                    width: parent.width
                    label: page.events ? page.events.getEventModuleToString(modelData) + tr.bind : ""
                    initialValue: page.events ? page.events.isEnabled(modelData) : false
                    onCheckedChangedByUser: page.events.setEvent(modelData, checked)
                }
            }
            TechnicalCheckBoxRow {
                id: slaveRow

                objectName: "slaveMachines"
                width: parent.width
                label: qsTr("Slave Machines") + tr.bind
                onVisibleChanged: {
                    if (visible)
                        page.readSlaveFlag()
                }
            }
        }
    }
}
