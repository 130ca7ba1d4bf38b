import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The audit port's settings for EVA-DTS readouts: protocol, mode, speed and the DDCMP codes and options.
ConfigurationView {
    id: root

    readonly property bool qrCodeOff: generalSettings !== null && generalSettings.qrcodeMode === GeneralSettings.QRCodeOff

    action: MenuItem.EvadtsSerialExport
    title: qsTr("Serial port export") + tr.bind
    subtitle: qsTr("Export EVA-DTS to serial port") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_out.png"
    availabilityCondition: hasConfiguration && qrCodeOff
    onAvailabilityErrorTriggered: {
        if (!hasConfiguration)
            askForConfiguration()
    }

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property QtObject statistics: typeof globalStatistics !== "undefined" ? globalStatistics : null
            readonly property bool ddcmp: protocolRow.currentIndex === 1 || protocolRow.currentIndex === 2

            // A code as the page shows it: at most 65535, five digits.
            function codeText(value) {
                var number = Math.min(Math.max(parseInt(value, 10) || 0, 0), 65535)
                var text = String(number)
                while (text.length < 5)
                    text = "0" + text
                return text
            }

            function textAt(list, index) {
                return index >= 0 && index < list.length ? String(list[index]) : ""
            }

            function baudrateIndex() {
                return statistics ? statistics.baudrateStrings.indexOf(String(statistics.baudrate)) : -1
            }

            function load() {
                if (!statistics)
                    return
                protocolRow.initialValue = textAt(statistics.auditProtocolStrings, statistics.auditProtocol)
                protocolRow.currentIndex = statistics.auditProtocol
                modeRow.initialValue = textAt(statistics.evadtsModeStrings, statistics.evadtsMode)
                modeRow.currentIndex = statistics.evadtsMode
                baudrateRow.initialValue = textAt(statistics.baudrateStrings, baudrateIndex())
                baudrateRow.currentIndex = baudrateIndex()
                secucodeRow.initialValue = codeText(statistics.secucode)
                secucodeRow.textFieldText = secucodeRow.initialValue
                passcodeRow.initialValue = codeText(statistics.passcode)
                passcodeRow.textFieldText = passcodeRow.initialValue
                selectFlagRow.initialValue = statistics.useSelectFlag
                selectFlagRow.checked = statistics.useSelectFlag
                blockSizeRow.initialValue = statistics.limitBlockSize
                blockSizeRow.checked = statistics.limitBlockSize
                ackRow.initialValue = statistics.extendACKTimeout
                ackRow.checked = statistics.extendACKTimeout
                dateRow.initialValue = statistics.synchronizeDate
                dateRow.checked = statistics.synchronizeDate
            }

            modified: protocolRow.modified || modeRow.modified || baudrateRow.modified || secucodeRow.modified
                      || passcodeRow.modified || selectFlagRow.modified || blockSizeRow.modified || ackRow.modified
                      || dateRow.modified

            onPageShown: load()
            onSave: {
                statistics.auditProtocol = protocolRow.currentIndex
                statistics.evadtsMode = modeRow.currentIndex
                if (baudrateRow.currentIndex >= 0)
                    statistics.baudrate = parseInt(statistics.baudrateStrings[baudrateRow.currentIndex], 10)
                statistics.secucode = parseInt(secucodeRow.textFieldText, 10)
                statistics.passcode = parseInt(passcodeRow.textFieldText, 10)
                statistics.useSelectFlag = selectFlagRow.checked
                statistics.limitBlockSize = blockSizeRow.checked
                statistics.extendACKTimeout = ackRow.checked
                statistics.synchronizeDate = dateRow.checked
                guiManager.serviceMenuModule.displaySaveToast(statistics.saveStatsAuditSettings())
                load()
            }
            onDiscard: load()

            Connections {
                target: page.statistics
                function onSecucodeChanged() {
                    secucodeRow.initialValue = page.codeText(page.statistics.secucode)
                    secucodeRow.textFieldText = secucodeRow.initialValue
                }
                function onPasscodeChanged() {
                    passcodeRow.initialValue = page.codeText(page.statistics.passcode)
                    passcodeRow.textFieldText = passcodeRow.initialValue
                }
            }

            Column {
                width: parent.width

                TechnicalComboBoxWithDialogRow {
                    id: protocolRow

                    objectName: "auditProtocol"
                    width: parent.width
                    model: page.statistics ? page.statistics.auditProtocolStrings : []
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                    dialogTitle: label
                    label: qsTr("Serial port export protocol") + tr.bind
                }
                TechnicalComboBoxWithDialogRow {
                    id: modeRow

                    objectName: "evadtsMode"
                    width: parent.width
                    model: page.statistics ? page.statistics.evadtsModeStrings : []
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                    dialogTitle: label
                    label: qsTr("EVADTS mode") + tr.bind
                }
                TechnicalComboBoxWithDialogRow {
                    id: baudrateRow

                    objectName: "baudrate"
                    width: parent.width
                    model: page.statistics ? page.statistics.baudrateStrings : []
                    dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                    dialogTitle: label
                    label: qsTr("Baudrate") + tr.bind
                }
                TechnicalTextFieldRow {
                    id: secucodeRow

                    objectName: "secucode"
                    width: parent.width
                    enabled: page.ddcmp
                    isDecimalKeyboard: true
                    maximumLength: 5
                    keyboardTitle: label
                    label: qsTr("DDCMP Security Code") + tr.bind
                    onTextChangedByUserInRow: textFieldText = page.codeText(textFieldText)
                }
                TechnicalTextFieldRow {
                    id: passcodeRow

                    objectName: "passcode"
                    width: parent.width
                    enabled: page.ddcmp
                    isDecimalKeyboard: true
                    maximumLength: 5
                    keyboardTitle: label
                    label: qsTr("DDCMP Pass Code") + tr.bind
                    onTextChangedByUserInRow: textFieldText = page.codeText(textFieldText)
                }
                TechnicalCheckBoxRow {
                    id: selectFlagRow

                    objectName: "useSelectFlag"
                    width: parent.width
                    enabled: page.ddcmp
                    label: qsTr("Unlimited data file length") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: blockSizeRow

                    objectName: "limitBlockSize"
                    width: parent.width
                    enabled: page.ddcmp
                    label: qsTr("Limit data block size") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: ackRow

                    objectName: "extendAckTimeout"
                    width: parent.width
                    enabled: page.ddcmp
                    label: qsTr("Extend ACK Timeout") + tr.bind
                }
                TechnicalCheckBoxRow {
                    id: dateRow

                    objectName: "synchronizeDate"
                    width: parent.width
                    enabled: page.ddcmp
                    label: qsTr("Synchronize date/time") + tr.bind
                }
            }
        }
    }
}
