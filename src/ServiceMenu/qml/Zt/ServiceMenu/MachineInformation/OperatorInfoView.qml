import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The maintainer's contacts shown to customers on failures: phone number, technician, society and its address,
// each with the three failure kinds on which it shows (not on Tamber machines, which show them always).
MachineInformationPage {
    id: root

    readonly property bool vending: typeof guiSettings !== "undefined" && guiSettings !== null
                                    && guiSettings.isAVendingMachine === true

    objectName: "operatorInfoView"
    action: MenuItem.ActionOperatorInfo
    title: (vending ? qsTr("Operator Information") : qsTr("Contacts Information")) + tr.bind
    subtitle: qsTr("Info about maintainer") + tr.bind

    content: TechnicalPageContent {
        id: body

        readonly property var settings: root.generalSettings
        readonly property bool showFlags: typeof isModelTamber === "undefined" || !isModelTamber
        readonly property string languageName: typeof guiManager !== "undefined" && guiManager
                                               && guiManager.currentLanguage ? guiManager.currentLanguage.name : ""
        // Russian and Ukrainian texts are longer: one font step smaller.
        readonly property bool smallFont: languageName === "Russian" || languageName === "Ukrainian"
        readonly property int pixelSize: {
            var style = typeof techStyle !== "undefined" ? techStyle : null
            if (!style)
                return smallFont ? 16 : 20
            var size = smallFont ? style.body2FontPixelSize : style.body1FontPixelSize
            return size !== undefined ? size : (smallFont ? 16 : 20)
        }
        readonly property var rows: [phone, technician, society, address]

        function init() {
            if (!settings)
                return
            phone.setInitial(settings.serviceNumber, settings.showNumberOnNotBlocking, settings.showNumberOnBlocking,
                             settings.showNumberOnAllBlocking)
            technician.setInitial(settings.technicianName, settings.showTechNameOnNotBlocking,
                                  settings.showTechNameOnBlocking, settings.showTechNameOnAllBlocking)
            society.setInitial(settings.societyName, settings.showSocietyNameOnNotBlocking,
                               settings.showSocietyNameOnBlocking, settings.showSocietyNameOnAllBlocking)
            address.setInitial(settings.societyAddress, settings.showSocietyAddressOnNotBlocking,
                               settings.showSocietyAddressOnBlocking, settings.showSocietyAddressOnAllBlocking)
        }

        // The flags as the settings hold them, for writeFlags' undo.
        function flagValues() {
            var names = ["showNumberOnNotBlocking", "showNumberOnBlocking", "showNumberOnAllBlocking",
                         "showTechNameOnNotBlocking", "showTechNameOnBlocking", "showTechNameOnAllBlocking",
                         "showSocietyNameOnNotBlocking", "showSocietyNameOnBlocking", "showSocietyNameOnAllBlocking",
                         "showSocietyAddressOnNotBlocking", "showSocietyAddressOnBlocking",
                         "showSocietyAddressOnAllBlocking"]
            var values = {}
            for (var i = 0; i < names.length; ++i)
                values[names[i]] = settings[names[i]]
            return values
        }

        function writeFlags() {
            settings.showNumberOnNotBlocking = phone.notBlocking.checked
            settings.showNumberOnBlocking = phone.blocking.checked
            settings.showNumberOnAllBlocking = phone.allBlocking.checked
            settings.showTechNameOnNotBlocking = technician.notBlocking.checked
            settings.showTechNameOnBlocking = technician.blocking.checked
            settings.showTechNameOnAllBlocking = technician.allBlocking.checked
            settings.showSocietyNameOnNotBlocking = society.notBlocking.checked
            settings.showSocietyNameOnBlocking = society.blocking.checked
            settings.showSocietyNameOnAllBlocking = society.allBlocking.checked
            settings.showSocietyAddressOnNotBlocking = address.notBlocking.checked
            settings.showSocietyAddressOnBlocking = address.blocking.checked
            settings.showSocietyAddressOnAllBlocking = address.allBlocking.checked
        }

        modified: rows.some(function(row) { return row.modified })

        onPageCompleted: init()
        onPageShown: init()
        onPageHidden: root.closeKeyboards()
        onSave: {
            // Refused, the settings keep what is stored and the rows the edit.
            var texts = settings !== null ? [settings.serviceNumber, settings.technicianName, settings.societyName,
                                             settings.societyAddress] : []
            var saved = settings !== null
                        && settings.validateOperatorInfo(phone.value, technician.value, society.value, address.value)
            if (!saved && settings !== null) {
                settings.serviceNumber = texts[0]
                settings.technicianName = texts[1]
                settings.societyName = texts[2]
                settings.societyAddress = texts[3]
            }
            if (saved) {
                var previous = flagValues()
                writeFlags()
                saved = root.currentConfig.saveGeneralSettings()
                if (!saved) {
                    for (var name in previous)
                        settings[name] = previous[name]
                }
            }
            if (saved) {
                root.toast(qsTr("Operator Info Saved in db") + tr.bind)
                logger.qmlEventLogParameter("Operator Info setting save")
                init()
            } else {
                root.toast(qsTr("Error in saving Operator Info!") + tr.bind)
            }
        }
        onDiscard: {
            init()
            root.toast(qsTr("Restore data") + tr.bind)
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Row {
                id: header

                objectName: "operatorInfoHeader"
                width: parent.width

                Text {
                    width: parent.width * 0.3
                    text: qsTr("Information") + tr.bind
                    font.pixelSize: body.pixelSize
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                Text {
                    width: parent.width * (body.showFlags ? 0.4 : 0.7)
                    text: qsTr("Value") + tr.bind
                    font.pixelSize: body.pixelSize
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "headerNotBlocking"
                    width: parent.width * 0.1
                    visible: body.showFlags
                    text: qsTr("Show on not blocking failures") + tr.bind
                    font.pixelSize: Math.max(10, body.pixelSize * 0.7)
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "headerBlocking"
                    width: parent.width * 0.1
                    visible: body.showFlags
                    text: qsTr("Show on blocking failures not resettable by user") + tr.bind
                    font.pixelSize: Math.max(10, body.pixelSize * 0.7)
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "headerAllBlocking"
                    width: parent.width * 0.1
                    visible: body.showFlags
                    text: qsTr("Show on All blocking failures") + tr.bind
                    font.pixelSize: Math.max(10, body.pixelSize * 0.7)
                    wrapMode: Text.Wrap
                }
            }
            OperatorInfoRow {
                id: phone

                objectName: "operatorPhone"
                width: parent.width
                phoneNumber: true
                showFlags: body.showFlags
                pixelSize: body.pixelSize
                label: qsTr("Operator phone number") + tr.bind
                description: qsTr("Set operator phone number") + tr.bind
                keyboardTitle: qsTr("Technician phone number") + tr.bind
            }
            OperatorInfoRow {
                id: technician

                objectName: "operatorTechnicianName"
                width: parent.width
                showFlags: body.showFlags
                pixelSize: body.pixelSize
                label: qsTr("Technician name") + tr.bind
                description: qsTr("Set name of Technician") + tr.bind
                keyboardTitle: qsTr("Enter technician name") + tr.bind
            }
            OperatorInfoRow {
                id: society

                objectName: "operatorSocietyName"
                width: parent.width
                showFlags: body.showFlags
                pixelSize: body.pixelSize
                label: qsTr("Society name") + tr.bind
                description: qsTr("Set name of the Society") + tr.bind
                keyboardTitle: qsTr("Enter society name") + tr.bind
            }
            OperatorInfoRow {
                id: address

                objectName: "operatorSocietyAddress"
                width: parent.width
                showFlags: body.showFlags
                pixelSize: body.pixelSize
                label: qsTr("Society address") + tr.bind
                description: qsTr("Set name the Society's address") + tr.bind
                keyboardTitle: qsTr("Enter society address") + tr.bind
            }
        }
    }
}
