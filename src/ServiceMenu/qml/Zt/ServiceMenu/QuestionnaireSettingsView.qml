import QtQuick 2.15
import com.zt 1.0
import "Components"

// The customer satisfaction questionnaire: after how many deliveries it is shown, its text in the current
// language, and the reset of the answers gathered so far.
ConfigurationView {
    id: root

    readonly property string sourceString: "Questionnaire String"
    readonly property var translations: configurationManager.hasConfigurationGroup
                                        ? configurationManager.configurationGroup.translationsManager : null
    readonly property var satisfaction: typeof globalStatistics !== "undefined" && globalStatistics
                                        ? globalStatistics.satisfactionStatistics : null

    objectName: "questionnaireSettingsView"
    action: MenuItem.ActionQuestionnaireSettings
    title: qsTr("Questionnaire") + tr.bind
    subtitle: qsTr("Questionnaire settings") + tr.bind
    hidden: typeof machine !== "undefined" && machine !== null && machine.isTossani === true
    pageHeight: contentItem ? contentItem.implicitHeight : 0

    content: TechnicalPageContent {
        id: page

        // The stored string of the group, null while there is none.
        property var storedString: null
        readonly property int currentLanguage: guiManager.currentLanguage ? guiManager.currentLanguage.language
                                                                          : Qt.locale().language

        function findStored() {
            var list = root.translations ? root.translations.questionnaireTypedStrings : []
            for (var i = 0; i < list.length; ++i) {
                if (list[i] && list[i].originalString === root.sourceString)
                    return list[i]
            }
            return null
        }

        function languages() {
            var all = guiManager.allLanguages
            var values = []
            for (var i = 0; i < all.length; ++i)
                values.push(all[i].language)
            if (values.indexOf(currentLanguage) < 0)
                values.push(currentLanguage)
            return values
        }

        // Copies the translations that differ from one string into the other.
        function copyTranslations(from, to) {
            var list = languages()
            for (var i = 0; i < list.length; ++i) {
                var text = from.getTranslation(list[i])
                if (text !== to.getTranslation(list[i]))
                    to.addTranslation(list[i], text)
            }
        }

        function init() {
            if (!root.generalSettings || !root.translations)
                return
            storedString = findStored()
            if (!storedString) {
                root.translations.addTranslation(root.sourceString, TypedString.Questionnaire,
                                                 guiManager.defaultLanguageUserUi, "Questionnaire", true)
                storedString = findStored()
            }
            if (storedString)
                copyTranslations(storedString, workingCopy)
            deliveries.initialValue = root.generalSettings.deliveriesBeforeShowingQuestionnaire
            deliveries.reset()
            questionnaireText.initialValue = storedString ? storedString.getTranslation(currentLanguage) : ""
            questionnaireText.reset()
        }

        function storeTexts() {
            if (!storedString)
                return false
            copyTranslations(workingCopy, storedString)
            return root.translations.save()
        }

        function storeAll() {
            root.generalSettings.deliveriesBeforeShowingQuestionnaire = deliveries.value
            var saved = root.currentConfig.saveGeneralSettings()
            saved = storeTexts() && saved
            if (root.satisfaction)
                root.satisfaction.reset()
            return saved
        }

        function finish(saved) {
            guiManager.serviceMenuModule.displaySaveToast(saved)
            init()
        }

        function ask(target, text) {
            globalConfirmDialog.title = qsTr("Confirm choise") + tr.bind
            globalConfirmDialog.text = text
            globalConfirmDialog.confirmLabel = qsTr("Yes") + tr.bind
            globalConfirmDialog.rejectLabel = qsTr("No") + tr.bind
            globalConfirmDialog.rejectedFunction = true
            globalConfirmDialog.target = target
            globalConfirmDialog.show()
        }

        modified: deliveries.modified || questionnaireText.modified

        onPageShown: init()
        onPageCompleted: init()
        onSave: {
            if (!root.generalSettings || !storedString) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            if (deliveries.modified) {
                ask(numberQuestion, qsTr("Changing value of \"deliveries before showing questionnaire\" will reset number of deliveries before last questionnaire. Next questionnaire will be shown in the new count of deliveries. Continue?")
                    + tr.bind)
                return
            }
            finish(storeTexts())
        }
        onDiscard: {
            init()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        TypedString {
            id: workingCopy

            originalString: root.sourceString
            stringType: TypedString.Questionnaire
        }

        QtObject {
            id: numberQuestion

            function confirmed() {
                page.finish(page.storeAll())
            }

            function rejected() {
                page.init()
                guiManager.serviceMenuModule.displayDiscardToast(true)
            }
        }

        QtObject {
            id: resetQuestion

            function confirmed() {
                if (root.satisfaction)
                    root.satisfaction.reset()
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            TechnicalPickerWithKeypadRow {
                id: deliveries

                objectName: "deliveriesBeforeQuestionnaire"
                width: parent.width
                label: qsTr("Deliveries before showing questionnaire") + tr.bind
                description: qsTr("Number of deliveries before the questionnaire is shown, 0 switches it off")
                             + tr.bind
                min: 0
                max: 99
            }
            TechnicalTextFieldRow {
                id: questionnaireText

                objectName: "questionnaireString"
                width: parent.width
                visible: deliveries.initialValue !== 0 || deliveries.value !== 0
                label: qsTr("Questionnaire String") + tr.bind
                description: qsTr("The questionnaire text in the current language") + tr.bind
                keyboardTitle: qsTr("Questionnaire String") + tr.bind
                onTextChangedByUserInRow: workingCopy.addTranslation(page.currentLanguage, textFieldText)
            }
            TechnicalButtonRow {
                objectName: "resetQuestionnaireResults"
                width: parent.width
                label: qsTr("Reset questionnaire results") + tr.bind
                description: qsTr("Erase the answers gathered so far") + tr.bind
                buttonText: qsTr("Reset") + tr.bind
                onClicked: page.ask(resetQuestion,
                                    qsTr("This will erase the results of questionnaire gathered so far. Continue?")
                                    + tr.bind)
            }
        }
    }
}
