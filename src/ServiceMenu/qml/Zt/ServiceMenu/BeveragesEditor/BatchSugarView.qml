import QtQuick 2.15
import com.zt 1.0
import "../Components"
import "EditorComponents/customizations"

// The sugar pre-selection's customisation, which "Apply to all" copies into every recipe with a dry-sugar step.
BaseView {
    id: page

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property bool hasConfiguration: typeof configurationManager !== "undefined"
                                             && configurationManager !== null && configurationManager.hasConfiguration
    readonly property QtObject physicalMachine: hasConfiguration && configurationManager.configuration
                                                ? configurationManager.configuration.physicalMachine : null
    readonly property QtObject preselection: editor ? editor.sugarPreselection : null
    // Sugar is no customisation of a semi-automatic machine.
    readonly property bool sugarOffered: physicalMachine !== null && !physicalMachine.isSemiautomatic

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(text)
    }

    // Without a configuration the frame's configuration choice, a toast without the frame; otherwise the
    // machine has no sugar.
    function refuse() {
        if (hasConfiguration) {
            toast(qsTr("Not available for this machine") + tr.bind)
            return
        }
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function") {
            serviceMenuBase.askForConfigurationSelection()
            return
        }
        var hasGroup = typeof configurationManager !== "undefined" && configurationManager !== null
                && configurationManager.hasConfigurationGroup
        toast(hasGroup ? qsTr("Please select a configuration") + tr.bind
                       : qsTr("Please select a configuration group and a configuration") + tr.bind)
    }

    function waitDialog() {
        return typeof globalPleaseWaitDialog !== "undefined" ? globalPleaseWaitDialog : null
    }

    function askApplyToAll() {
        if (!preselection || typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        globalConfirmDialog.title = qsTr("Confirm batch update") + tr.bind
        globalConfirmDialog.text = qsTr("You are about to apply customization settings to all recipes.<br> Do you want to proceed ?")
                + tr.bind
        globalConfirmDialog.target = applying
        globalConfirmDialog.show()
    }

    objectName: "batchSugarView"
    action: MenuItem.ActionBatchSugarView
    //: title for menu
    title: qsTr("General Sugar") + tr.bind
    //: subtitle for menu: General Sugar
    subtitle: qsTr("Apply sugar customization to all recipes") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    availabilityCondition: hasConfiguration && sugarOffered && preselection !== null
    saveDiscardVisible: false
    isSaveAsVisible: true

    onAvailabilityErrorTriggered: refuse()

    QtObject {
        id: applying

        // The wait message shows first; the sweep starts on a later turn of the event loop.
        function confirmed() {
            var wait = page.waitDialog()
            if (wait)
                wait.show()
            applyTimer.restart()
        }
    }

    Timer {
        id: applyTimer

        interval: 1
        onTriggered: {
            var applied = page.editor !== null && page.editor.applySugarPreselection()
            var wait = page.waitDialog()
            if (wait)
                wait.close()
            if (applied)
                page.toast(qsTr("Customizations updated") + tr.bind)
            else if (typeof serviceMenuModule !== "undefined" && serviceMenuModule)
                serviceMenuModule.displaySaveToast(false)
        }
    }

    content: Component {
        TechnicalPageContent {
            id: body

            objectName: "batchSugarBody"

            Column {
                width: parent.width
                spacing: 10

                CustomizationView {
                    objectName: "batchSugarCustomization"
                    width: parent.width
                    customization: page.preselection ? page.preselection.customization : null
                    adjustments: page.preselection ? page.preselection.adjustments : []
                    recipe: null
                }

                TechnicalButton {
                    objectName: "batchSugarApplyToAll"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, 400)
                    height: 60
                    enabled: page.preselection !== null
                    text: qsTr("Apply to all") + tr.bind
                    onClicked: page.askApplyToAll()
                }
            }
        }
    }
}
