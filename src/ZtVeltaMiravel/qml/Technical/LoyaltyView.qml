import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import Zt.ServiceMenu 1.0
import "qrc:/Zt/ServiceMenu/Components"

// The loyalty QR code offered after a delivery: whether it is shown, for which products, against which service,
// between which dates and with which texts.
VeltaMiravelBaseView {
    id: root

    readonly property var manager: typeof loyaltyManager !== "undefined" ? loyaltyManager : null

    objectName: "loyaltyView"
    action: MenuItem.ActionLoyaltyView
    title: qsTr("Loyalty") + tr.bind
    subtitle: qsTr("Loyalty QR code") + tr.bind
    hidden: !guiSettings.hasLoyaltySupport
    extraCondition: manager !== null
    extraRefusal: qsTr("Not available") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property string dateFormat: "yyyy-MM-dd"

        modified: enabledRow.modified || grainsRow.modified || testRow.modified || firstDate.modified
                  || secondDate.modified || validityText.modified || infoText.modified

        function dateText(dateTime) {
            return dateTime && !isNaN(dateTime.getTime()) ? Qt.formatDate(dateTime, dateFormat) : ""
        }

        // The date of a "yyyy-MM-dd" text, or an invalid one.
        function parsedDate(text) {
            var parts = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text.trim())
            if (!parts)
                return new Date(NaN)
            var date = new Date(Number(parts[1]), Number(parts[2]) - 1, Number(parts[3]))
            return date.getMonth() === Number(parts[2]) - 1 ? date : new Date(NaN)
        }

        function init() {
            var manager = root.manager
            if (!manager)
                return
            enabledRow.initialValue = manager.enabled
            grainsRow.initialValue = manager.enabledForGrains
            testRow.initialValue = manager.useTestEnvironment
            firstDate.initialValue = dateText(manager.firstLoyaltyDate)
            secondDate.initialValue = dateText(manager.secondLoyaltyDate)
            validityText.initialValue = manager.loyaltyValidityText
            infoText.initialValue = manager.loyaltyInfoText
            enabledRow.reset()
            grainsRow.reset()
            testRow.reset()
            for (var row of [firstDate, secondDate, validityText, infoText])
                row.textFieldText = row.initialValue
        }

        onPageShown: init()
        onPageCompleted: init()
        onDiscard: init()
        onSave: {
            var manager = root.manager
            if (!manager) {
                root.saveToast(false)
                return
            }
            var first = parsedDate(firstDate.textFieldText)
            var second = parsedDate(secondDate.textFieldText)
            if (enabledRow.checked && (isNaN(first.getTime()) || isNaN(second.getTime())
                                       || !manager.loyaltyDatesValid(first, second))) {
                guiManager.displayToast(qsTr("Invalid loyalty dates") + tr.bind)
                return
            }
            var names = ["enabled", "enabledForGrains", "useTestEnvironment", "firstLoyaltyDate", "secondLoyaltyDate",
                         "loyaltyValidityText", "loyaltyInfoText"]
            var previous = names.map(function(name) { return manager[name] })
            manager.enabled = enabledRow.checked
            manager.enabledForGrains = grainsRow.checked
            manager.useTestEnvironment = testRow.checked
            if (!isNaN(first.getTime()))
                manager.firstLoyaltyDate = first
            if (!isNaN(second.getTime()))
                manager.secondLoyaltyDate = second
            manager.loyaltyValidityText = validityText.textFieldText
            manager.loyaltyInfoText = infoText.textFieldText
            var saved = root.configuration.saveLoyaltySettings()
            root.saveToast(saved)
            if (saved) {
                init()
            } else {
                // The manager keeps what is stored; the page keeps the rows for another try.
                for (var i = 0; i < names.length; ++i)
                    manager[names[i]] = previous[i]
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalCheckBoxRow {
                id: enabledRow

                objectName: "loyaltyEnabled"
                width: parent.width
                label: qsTr("Enable QRCode") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: grainsRow

                objectName: "loyaltyForGrains"
                width: parent.width
                label: qsTr("Enable QRCode for products with beans") + tr.bind
            }
            TechnicalCheckBoxRow {
                id: testRow

                objectName: "loyaltyTestEnvironment"
                width: parent.width
                label: qsTr("Use test environment") + tr.bind
            }
            TechnicalTextFieldRow {
                id: firstDate

                objectName: "firstLoyaltyDate"
                width: parent.width
                label: qsTr("First loyalty date") + tr.bind
                keyboardTitle: page.dateFormat
            }
            TechnicalTextFieldRow {
                id: secondDate

                objectName: "secondLoyaltyDate"
                width: parent.width
                label: qsTr("Second loyalty date") + tr.bind
                keyboardTitle: page.dateFormat
            }
            TechnicalTextFieldRow {
                id: validityText

                objectName: "loyaltyValidityText"
                width: parent.width
                label: qsTr("Validity text") + tr.bind
            }
            TechnicalTextFieldRow {
                id: infoText

                objectName: "loyaltyInfoText"
                width: parent.width
                label: qsTr("Information text") + tr.bind
            }
        }
    }
}
