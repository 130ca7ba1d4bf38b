import QtQuick 2.15
import com.zt.dialogs 1.0
import "../Components"

// The automatic-adjustment rows of one grinder on the grinder regulation settings page: the switch, then with it
// on the infusion time (bounded by the infusion dose), the infusion dose and, with the big brewer, the powder dose
// and the piston's current profile.
Column {
    id: rows

    property int grinder: 1
    property Item page: null
    readonly property alias enableRow: enableRow
    readonly property alias timeRow: timeRow
    readonly property alias doseRow: doseRow
    readonly property alias powderRow: powderRow
    readonly property alias pistonRow: pistonRow
    property bool bigBrewer: false
    property real spacingValue: 5

    width: parent ? parent.width : 0
    spacing: spacingValue

    Text {
        objectName: "grinder" + rows.grinder + "Heading"
        width: parent.width
        text: rows.grinder === 1 ? qsTr("Grinder 1") + tr.bind : qsTr("Grinder 2") + tr.bind
        font.bold: true
        font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
        color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
    }
    TechnicalCheckBoxRow {
        id: enableRow

        objectName: "grinder" + rows.grinder + "Enable"
        width: parent.width
        label: qsTr("Enable Automatic grinder regulation") + tr.bind
        description: rows.grinder === 1 ? qsTr("Enable Automatic grinder regulation for grinder 1") + tr.bind
                                        : qsTr("Enable Automatic grinder regulation for grinder 2") + tr.bind
        onCheckedChangedByUser: {
            if (checked && rows.page && !rows.page.canEnable()) {
                checked = false
                guiManager.displayToast(
                    qsTr("For this machine automatic grinders could not be enabled if cold unit is enabled") + tr.bind)
            }
        }
    }
    TechnicalPickerWithKeypadRow {
        id: timeRow

        objectName: "grinder" + rows.grinder + "Time"
        width: parent.width
        visible: enableRow.checked
        label: qsTr("Infusion Time") + tr.bind
        description: rows.grinder === 1 ? qsTr("Infusion time for grinder 1") + tr.bind
                                        : qsTr("Infusion time for grinder 2") + tr.bind
        decimalPoint: 1
        stepValue: 0.1
        min: 5
        max: 30
        unitText: "s"
    }
    TechnicalPickerWithKeypadRow {
        id: doseRow

        objectName: "grinder" + rows.grinder + "Dose"
        width: parent.width
        visible: enableRow.checked
        label: qsTr("Infusion Dose") + tr.bind
        description: rows.grinder === 1 ? qsTr("Infusion dose for grinder 1") + tr.bind
                                        : qsTr("Infusion dose for grinder 2") + tr.bind
        min: 20
        max: 100
        unitText: "cdv"
        // The infusion time's bounds follow the dose.
        onValueChanged: {
            if (!rows.page)
                return
            var bounds = rows.page.timeBounds(value)
            timeRow.min = bounds.min
            timeRow.max = bounds.max
        }
    }
    TechnicalPickerWithKeypadRow {
        id: powderRow

        objectName: "grinder" + rows.grinder + "PowderDose"
        width: parent.width
        visible: enableRow.checked && rows.bigBrewer
        label: qsTr("Infusion Powder Dose") + tr.bind
        description: rows.grinder === 1 ? qsTr("Infusion powder dose for grinder 1") + tr.bind
                                        : qsTr("Infusion powder dose for grinder 2") + tr.bind
        decimalPoint: 1
        stepValue: 0.1
        min: 0
        max: 20
        unitText: "gr."
    }
    TechnicalComboBoxWithDialogRow {
        id: pistonRow

        objectName: "grinder" + rows.grinder + "PistonPressure"
        width: parent.width
        visible: enableRow.checked && rows.bigBrewer
        enabled: false
        label: qsTr("Piston Pressure") + tr.bind
        description: qsTr("With this profile you can set current limit in brewer closing chamber movement") + tr.bind
        dialogTitle: qsTr("Current Profile") + tr.bind
        dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
        model: rows.page ? rows.page.currents : []
    }
}
