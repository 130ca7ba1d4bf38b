import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "Components"

// The machine's date, time and time zone, by hand or from NTP, and the daylight-saving rules of the configuration.
ConfigurationView {
    id: root

    readonly property var dstSettings: currentConfig ? currentConfig.dstGeneralSettings : null
    // The fields change the operating system's clock: on Windows only in a debug build.
    readonly property bool editable: os !== CoreEnvironment.Windows || isDebugMode

    objectName: "dateTimeSettingsView"
    action: MenuItem.ActionSetDataTime
    title: qsTr("Date / Time Settings") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property var startRule: root.dstSettings ? root.dstSettings.summerTimeGeneralStart : null
        readonly property var endRule: root.dstSettings ? root.dstSettings.summerTimeGeneralEnd : null
        readonly property var rulePickers: [beginWeek, beginDay, beginMonth, beginHour, beginMinute, endWeek, endDay,
            endMonth, endHour, endMinute]
        property var ntpZones: []
        // NTP is offered where the operating system has the time-date control.
        readonly property bool ntpOffered: root.hasConfiguration && guiSettings.hasTimeDateCtl()
        readonly property bool ntpOn: ntpOffered && ntp.checked
        // Presets by zone: begin and end as week, day, month, hour (minutes 0).
        readonly property var presets: [
            [SummerTimeGeneral.NoWeek, SummerTimeGeneral.NoDay, SummerTimeGeneral.NoMonth, 0,
             SummerTimeGeneral.NoWeek, SummerTimeGeneral.NoDay, SummerTimeGeneral.NoMonth, 0],
            [SummerTimeGeneral.Second, SummerTimeGeneral.Sunday, SummerTimeGeneral.March, 2,
             SummerTimeGeneral.First, SummerTimeGeneral.Sunday, SummerTimeGeneral.November, 3],
            [SummerTimeGeneral.Last, SummerTimeGeneral.Sunday, SummerTimeGeneral.March, 1,
             SummerTimeGeneral.Last, SummerTimeGeneral.Sunday, SummerTimeGeneral.October, 2],
            [SummerTimeGeneral.Last, SummerTimeGeneral.Sunday, SummerTimeGeneral.March, 2,
             SummerTimeGeneral.Last, SummerTimeGeneral.Sunday, SummerTimeGeneral.October, 3],
            [SummerTimeGeneral.Last, SummerTimeGeneral.Sunday, SummerTimeGeneral.March, 3,
             SummerTimeGeneral.Last, SummerTimeGeneral.Sunday, SummerTimeGeneral.October, 4],
            [SummerTimeGeneral.First, SummerTimeGeneral.Sunday, SummerTimeGeneral.October, 2,
             SummerTimeGeneral.First, SummerTimeGeneral.Sunday, SummerTimeGeneral.April, 3]
        ]

        function anyRuleModified() {
            for (var i = 0; i < rulePickers.length; ++i) {
                if (rulePickers[i].ruleModified)
                    return true
            }
            return false
        }

        function offsetText(offset) {
            return offset === 0 ? "GMT" : "GMT" + (offset > 0 ? "+" : "") + offset
        }

        function offsetOf(zone) {
            var offset = parseInt(String(zone).substring(3), 10)
            return isNaN(offset) ? 0 : offset
        }

        function readClock() {
            var now = new Date()
            date.initialDay = now.getDate()
            date.initialMonth = now.getMonth() + 1
            date.initialYear = now.getFullYear()
            date.reset()
            time.initialHour = now.getHours()
            time.initialMinute = now.getMinutes()
            time.hour = time.initialHour
            time.minute = time.initialMinute
            time.reset()
        }

        function loadRules() {
            if (!root.dstSettings)
                return
            dstZone.initialValue = root.dstSettings.readTimeZone
            dstZone.reset()
            var rules = [startRule, endRule]
            for (var r = 0; r < 2; ++r) {
                var rule = rules[r]
                var values = [rule.week, rule.day, rule.month, rule.hour, rule.minute]
                for (var i = 0; i < 5; ++i)
                    rulePickers[r * 5 + i].load(values[i])
            }
        }

        function init() {
            if (!root.currentConfig)
                return
            readClock()
            timeZone.initialValue = offsetText(root.currentConfig.timeZoneOffset)
            timeZone.reset()
            ntp.initialValue = root.generalSettings.isNtpEnabled !== 0
            ntp.reset()
            summerTime.initialValue = root.generalSettings.automaticSummerTime
            summerTime.reset()
            if (ntpOffered) {
                ntpZones = machine.getAllTimezones()
                ntpZone.initialValue = machine.getTimezone()
                ntpZone.reset()
            }
            loadRules()
        }

        function applyPreset(zone) {
            if (zone < 0 || zone >= presets.length) {
                logger.qmlEventLogParameter("Error: Selected a not handled case")
                return
            }
            var preset = presets[zone]
            var hourPickers = [beginHour, endHour]
            var picked = [[beginWeek, beginDay, beginMonth], [endWeek, endDay, endMonth]]
            for (var r = 0; r < 2; ++r) {
                for (var i = 0; i < 3; ++i)
                    picked[r][i].value = preset[r * 4 + i]
                hourPickers[r].value = preset[r * 4 + 3]
            }
            beginMinute.value = 0
            endMinute.value = 0
        }

        function rulesComplete() {
            return beginWeek.value !== SummerTimeGeneral.NoWeek && beginDay.value !== SummerTimeGeneral.NoDay
                    && beginMonth.value !== SummerTimeGeneral.NoMonth && endWeek.value !== SummerTimeGeneral.NoWeek
                    && endDay.value !== SummerTimeGeneral.NoDay && endMonth.value !== SummerTimeGeneral.NoMonth
                    && beginMonth.value !== endMonth.value
        }

        function storeRules() {
            var rules = [startRule, endRule]
            for (var r = 0; r < 2; ++r) {
                rules[r].week = rulePickers[r * 5].value
                rules[r].day = rulePickers[r * 5 + 1].value
                rules[r].month = rulePickers[r * 5 + 2].value
                rules[r].hour = rulePickers[r * 5 + 3].value
                rules[r].minute = rulePickers[r * 5 + 4].value
            }
            root.dstSettings.timeZone = Math.max(0, dstZone.currentIndex)
        }

        function saveAll() {
            var settings = root.generalSettings
            var saved = true
            if (ntp.modified || summerTime.modified) {
                settings.isNtpEnabled = ntp.checked ? 1 : 0
                settings.automaticSummerTime = summerTime.checked
                saved = root.currentConfig.saveGeneralSettings() && saved
            }
            var zoneChanged = false
            if (ntpOn) {
                zoneChanged = ntpZone.modified && ntpZone.currentIndex >= 0
                readClock()
            } else {
                storeRules()
                saved = root.dstSettings.saveDSTGeneralSettings() && saved
                root.currentConfig.timeZoneOffset = offsetOf(timeZone.currentValue)
                saved = root.currentConfig.saveTimeZoneSettings() && saved
            }
            loadRules()
            machine.setMachineDateTime(date.year, date.month, date.day, time.hour, time.minute, 0,
                                       zoneChanged ? ntpZone.currentValue : "")
            if (ntpOffered) {
                ntpZone.initialValue = machine.getTimezone()
                ntpZone.reset()
            }
            date.initialDay = date.day
            date.initialMonth = date.month
            date.initialYear = date.year
            date.reset()
            time.initialHour = time.hour
            time.initialMinute = time.minute
            time.reset()
            timeZone.initialValue = offsetText(root.currentConfig.timeZoneOffset)
            timeZone.reset()
            ntp.initialValue = settings.isNtpEnabled !== 0
            ntp.reset()
            summerTime.initialValue = settings.automaticSummerTime
            summerTime.reset()
            guiManager.serviceMenuModule.displaySaveToast(saved)
            if (zoneChanged)
                askReboot()
        }

        function askReboot() {
            globalConfirmDialog.title = qsTr("Need to reboot") + tr.bind
            globalConfirmDialog.text = qsTr("System will reboot now to apply made changes.") + tr.bind
            globalConfirmDialog.showCancelButton = false
            globalConfirmDialog.target = page
            globalConfirmDialog.show()
        }

        // The reboot dialog's confirmation.
        function confirmed() {
            machine.rebootManager.rebootSystem()
        }

        modified: ntp.modified || ntpZone.modified || date.modified || time.modified || timeZone.modified
                  || summerTime.modified || dstZone.modified || anyRuleModified()

        onPageShown: init()
        onPageCompleted: init()
        onDiscard: init()
        onSave: {
            if (!root.currentConfig) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            if (summerTime.checked && !rulesComplete()) {
                guiManager.displayToast(qsTr("Value not correct") + tr.bind)
                return
            }
            saveAll()
        }

        // A hand-made change of a rule leaves the zone presets.
        function ruleChangedByUser() {
            dstZone.currentIndex = DSTGeneralSettings.NoZone
        }

        // One value of a daylight-saving rule, by its number in the list of names; -1 (none) shows "---".
        component RulePicker: ZTComboBoxWithDialog {
            id: picker

            property int value: -1
            property int initialRuleValue: -1
            readonly property bool ruleModified: value !== initialRuleValue

            signal valueChangedByUser()

            function load(newValue) {
                initialRuleValue = newValue
                value = newValue
            }

            width: 120
            height: 60
            currentIndex: value
            comboText.text: value >= 0 && value < count ? textAt(value) : "---"
            pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 24
            dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
            onSelectionChangedByUser: {
                value = index
                currentIndex = Qt.binding(function() { return picker.value })
                valueChangedByUser()
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: ntp

                objectName: "ntpActive"
                width: parent.width
                visible: page.ntpOffered
                enabled: root.editable
                label: qsTr("NTP Time Active (requires internet connection)") + tr.bind
                description: qsTr("Use NTP instead of custom date/time") + tr.bind
                onCheckedChangedByUser: {
                    if (checked)
                        summerTime.checked = false
                }
            }
            TechnicalComboBoxWithDialogRow {
                id: ntpZone

                objectName: "ntpTimezone"
                width: parent.width
                visible: page.ntpOn
                enabled: root.editable
                label: qsTr("Timezone (change will require reboot)") + tr.bind
                description: qsTr("Set timezone") + tr.bind
                dialogTitle: qsTr("Set timezone") + tr.bind
                model: page.ntpZones
                Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog
                                                                                             : null
            }
            TechnicalLabelTextRow {
                objectName: "dateRow"
                width: parent.width
                visible: !page.ntpOn
                label: qsTr("Date") + tr.bind
                description: qsTr("Set current date") + tr.bind

                DatePicker {
                    id: date

                    objectName: "date"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    maxYear: 2035
                    enabled: root.editable
                }
            }
            TechnicalLabelTextRow {
                objectName: "timeRow"
                width: parent.width
                visible: !page.ntpOn
                label: qsTr("Time") + tr.bind
                description: qsTr("Set current time") + tr.bind

                TimePicker {
                    id: time

                    objectName: "time"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: root.editable
                }
            }
            TechnicalComboBoxWithDialogRow {
                id: timeZone

                objectName: "timeZone"
                width: parent.width
                visible: !page.ntpOn
                enabled: root.editable
                label: qsTr("Time Zone") + tr.bind
                description: qsTr("Set GMT geografic area") + tr.bind
                dialogTitle: qsTr("Set time zone preset") + tr.bind
                model: root.currentConfig ? root.currentConfig.allTimeZones : []
                Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog
                                                                                             : null
            }
            TechnicalCheckBoxRow {
                id: summerTime

                objectName: "summerTime"
                width: parent.width
                visible: !page.ntpOn
                enabled: root.editable
                label: qsTr("Summer Time Active") + tr.bind
                description: qsTr("Set Summer Time with rules for your Time Zone") + tr.bind
            }
            TechnicalComboBoxWithDialogRow {
                id: dstZone

                objectName: "dstZone"
                width: parent.width
                visible: summerTime.checked
                enabled: root.editable
                label: qsTr("DST Zone") + tr.bind
                description: qsTr("Set DST geografic area") + tr.bind
                dialogTitle: qsTr("Set DST zone preset") + tr.bind
                model: root.dstSettings ? root.dstSettings.listForAllTimeZone : []
                onSelectionChangedByUser: page.applyPreset(index)
                Component.onCompleted: dialog = typeof globalStringListDialog !== "undefined" ? globalStringListDialog
                                                                                             : null
            }
            Grid {
                objectName: "dstRules"
                visible: summerTime.checked
                enabled: root.editable
                columns: 6
                spacing: 10
                verticalItemAlignment: Grid.AlignVCenter

                readonly property int headerSize: typeof techStyle !== "undefined" && techStyle
                                                  ? techStyle.body1FontPixelSize : 24
                readonly property color headerColor: typeof techStyle !== "undefined" && techStyle
                                                     ? techStyle.darkColor1 : "black"

                Text {
                    width: Math.max(160, implicitWidth)
                    text: qsTr("DST Time") + tr.bind
                    font.pixelSize: parent.headerSize
                    color: parent.headerColor
                }
                Repeater {
                    model: [qsTr("week") + tr.bind, qsTr("day") + tr.bind, qsTr("month") + tr.bind,
                        qsTr("hh") + tr.bind, qsTr("mm") + tr.bind]

                    Text {
                        width: 120
                        text: modelData
                        font.pixelSize: parent.headerSize
                        color: parent.headerColor
                        horizontalAlignment: Text.AlignHCenter
                    }
                }
                Text {
                    width: 160
                    text: qsTr("Begin") + tr.bind
                    font.pixelSize: parent.headerSize
                    color: parent.headerColor
                }
                RulePicker {
                    id: beginWeek

                    objectName: "beginWeek"
                    model: root.dstSettings ? root.dstSettings.weeks : []
                    dialogTitle: qsTr("Select week") + tr.bind
                    onValueChangedByUser: page.ruleChangedByUser()
                }
                RulePicker {
                    id: beginDay

                    objectName: "beginDay"
                    model: root.dstSettings ? root.dstSettings.days : []
                    dialogTitle: qsTr("Select day") + tr.bind
                    onValueChangedByUser: page.ruleChangedByUser()
                }
                RulePicker {
                    id: beginMonth

                    objectName: "beginMonth"
                    model: root.dstSettings ? root.dstSettings.months : []
                    dialogTitle: qsTr("Select month") + tr.bind
                    onValueChangedByUser: page.ruleChangedByUser()
                }
                RulePicker {
                    id: beginHour

                    objectName: "beginHour"
                    model: root.dstSettings ? root.dstSettings.hours : []
                    dialogTitle: qsTr("Select hh") + tr.bind
                    onValueChangedByUser: page.ruleChangedByUser()
                }
                RulePicker {
                    id: beginMinute

                    objectName: "beginMinute"
                    model: root.dstSettings ? root.dstSettings.minutes : []
                    dialogTitle: qsTr("Select min") + tr.bind
                    onValueChangedByUser: page.ruleChangedByUser()
                }
                Text {
                    width: 160
                    text: qsTr("End") + tr.bind
                    font.pixelSize: parent.headerSize
                    color: parent.headerColor
                }
                RulePicker {
                    id: endWeek

                    objectName: "endWeek"
                    model: root.dstSettings ? root.dstSettings.weeks : []
                    dialogTitle: qsTr("Select week") + tr.bind
                    onValueChangedByUser: page.ruleChangedByUser()
                }
                RulePicker {
                    id: endDay

                    objectName: "endDay"
                    model: root.dstSettings ? root.dstSettings.days : []
                    dialogTitle: qsTr("Select day") + tr.bind
                    onValueChangedByUser: page.ruleChangedByUser()
                }
                RulePicker {
                    id: endMonth

                    objectName: "endMonth"
                    model: root.dstSettings ? root.dstSettings.months : []
                    dialogTitle: qsTr("Select month") + tr.bind
                    onValueChangedByUser: page.ruleChangedByUser()
                }
                RulePicker {
                    id: endHour

                    objectName: "endHour"
                    model: root.dstSettings ? root.dstSettings.hours : []
                    dialogTitle: qsTr("Select hh") + tr.bind
                    onValueChangedByUser: page.ruleChangedByUser()
                }
                RulePicker {
                    id: endMinute

                    objectName: "endMinute"
                    model: root.dstSettings ? root.dstSettings.minutes : []
                    dialogTitle: qsTr("Select min") + tr.bind
                    onValueChangedByUser: page.ruleChangedByUser()
                }
            }
        }
    }
}
