import QtQuick 2.15
import com.zt 1.0
import "Components"

// The address of the cold-water unit: the booth kit on the bus (1 to 15 above its base address) or the unit on a
// digital output. Save gives the dispensing manager the new address and stores the physical machine.
InputOutputSettingsView {
    id: root

    readonly property bool hasColdValve: physicalMachine !== null
                                         && (physicalMachine.hasColdWaterCo2 || physicalMachine.hasColdWaterStill)

    objectName: "coldWaterSettings"
    action: MenuItem.ActionColdWaterSettings
    title: qsTr("Cold Water settings") + tr.bind
    subtitle: qsTr("Cold Water settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_snowflake.png"
    saveDiscardVisible: true
    hidden: hasConfiguration && !hasColdValve
    extraCondition: hasColdValve

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var physical: root.physicalMachine
            // The booth address a digital-output unit starts from.
            readonly property int defaultBoothId: 1

            function init() {
                if (!physical)
                    return
                var digitalOutput = physical.coldUnitCanIdDigOutput()
                var booth = physical.coldUnitCanID !== digitalOutput
                boothBox.initialValue = booth
                boothBox.reset()
                showUnitId(booth ? physical.coldUnitCanID - physical.coldUnitCanIdBooth() : defaultBoothId)
            }

            // The booth kit's base address (0), where a reset leaves the unit, lies below the ids a technician
            // picks: it is shown as it is, not as an edit that a Save would send to the unit.
            function showUnitId(id) {
                unitId.initialValue = id
                unitId.reset()
                if (id === 0)
                    unitId.value = 0
            }

            function askReset() {
                globalConfirmDialog.title = qsTr("Chiller reset") + tr.bind
                globalConfirmDialog.text = qsTr("Are you sure, do you want reset chilled id?") + tr.bind
                globalConfirmDialog.target = page
                globalConfirmDialog.show()
            }

            // The reset question's answer.
            function confirmed() {
                if (!root.erogationManager)
                    return
                root.erogationManager.resetColdUnitId()
                // The unit and the stored machine are back on the booth kit's base address.
                showUnitId(0)
            }

            function saveAll() {
                root.logEvent(qsTr("Cold setting save") + tr.bind)
                var id = boothBox.checked ? physical.coldUnitCanIdBooth() + Math.round(unitId.value)
                                          : physical.coldUnitCanIdDigOutput()
                var saved = root.erogationManager !== null && root.erogationManager.setColdUnitId(id)
                saved = root.configuration.savePhysicalMachine() && saved
                root.saveToast(saved)
                init()
            }

            objectName: "coldWaterBody"
            modified: boothBox.modified || (boothBox.checked && unitId.modified)
            onPageShown: init()
            onPageCompleted: init()
            onSave: {
                if (!physical) {
                    root.saveToast(false)
                    return
                }
                saveAll()
            }
            onDiscard: {
                init()
                root.discardToast(true)
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                TechnicalCheckBoxRow {
                    id: boothBox

                    objectName: "coldUnitBooth"
                    width: parent.width
                    label: qsTr("Is cold water Booth") + tr.bind
                    description: qsTr("Check this flag if cold unit is Booth kit") + tr.bind
                }
                TechnicalPickerWithKeypadRow {
                    id: unitId

                    objectName: "coldUnitId"
                    width: parent.width
                    visible: boothBox.checked
                    label: qsTr("Cold unit id") + tr.bind
                    description: qsTr("set id for cold unit booth kit") + tr.bind
                    min: 1
                    max: 15
                }
                TechnicalButtonRow {
                    objectName: "coldUnitReset"
                    width: parent.width
                    visible: boothBox.checked
                    label: qsTr("Reset to default address") + tr.bind
                    description: qsTr("Reset booth unit to default address") + tr.bind
                    buttonText: qsTr("Reset") + tr.bind
                    onClicked: page.askReset()
                }
            }
        }
    }
}
