import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.beverageseditor 1.0 as Editor
import "../../../Components"

// The frame of one preparation step's page: the Basic tab (the step's name, doses and ingredients) and, when the
// view has one, the Advanced tab (specificParam), with the Back, Test and Finish buttons. The page writes the held
// step directly; the recipe editor saves or discards the whole recipe.
Item {
    id: root

    readonly property int inStepWizard: 0
    readonly property int inRecipeEdition: 1

    property QtObject stepHolder: null
    readonly property QtObject step: stepHolder ? stepHolder.step : null
    // The step when it is one of the espresso kinds.
    property QtObject currentStep: isEspressoKind(step) ? step : null
    property int mode: Editor.StepWizardHelper.BasicMode
    property Item specificParam: null
    property int loadedFrom: inRecipeEdition
    // Back shows only in the wizard, Finish only when asked.
    property bool backButton: true
    property bool finishButton: false

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject wizard: editor ? editor.stepWizardHelper : null
    readonly property QtObject settings: typeof guiSettings !== "undefined" ? guiSettings : null
    readonly property QtObject machineState: typeof machine !== "undefined" ? machine : null
    readonly property QtObject physicalMachine: editor ? editor.physicalMachine : null
    // The actuator board of two models, which renames and narrows some rows.
    readonly property bool sirkoBoard: settings ? settings.hasActuatorBoardVeltaMiravelSirko === true : false
    readonly property alias basicConfiguration: basic
    readonly property alias testButton: testButton
    readonly property alias testConfirmation: testConfirmation

    signal addIngredient()
    signal expertMode()
    signal basicMode()
    signal finish()
    signal back()
    signal stepRemoved()

    function isEspressoKind(candidate) {
        if (!candidate)
            return false
        var type = candidate.type
        return type === Editor.AbstractPreparationStep.EspressoPreparation
                || type === Editor.AbstractPreparationStep.EspressoFBPreparation
                || type === Editor.AbstractPreparationStep.EspressoTossaniPreparation
    }

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(text)
    }

    function showBasic() {
        mode = Editor.StepWizardHelper.BasicMode
        basicMode()
    }

    function showAdvanced() {
        if (!specificParam)
            return
        mode = Editor.StepWizardHelper.ExpertMode
        expertMode()
    }

    // The water speed's lower and upper limits (cc/s) on the machine's hydraulic circuit.
    function waterSpeedMin(candidate) {
        if (!machineState)
            return 10
        if (machineState.hydraulicCircuit === Machine.ESFBPwmPump)
            return 5
        if (machineState.hydraulicCircuit === Machine.VeltaMiravelPlusFullInstant
                || machineState.isTamberWithEsAndInstantBoiler())
            return candidate ? candidate.pumpNozzleMinSpeedAvailable() / 10 : 0
        return 10
    }

    function waterSpeedMax(candidate) {
        if (!machineState)
            return 30
        if (machineState.hydraulicCircuit !== Machine.ESFBPwmPump
                && (machineState.hydraulicCircuit === Machine.VeltaMiravelPlusFullInstant
                    || machineState.isTamberWithEsAndInstantBoiler()))
            return candidate ? candidate.pumpNozzleMaxSpeedAvailable() / 10 : 0
        return 30
    }

    // The Test button: the door and the step first, then the confirmation.
    function testStep() {
        if (machineState && machineState.doorOpened) {
            toast(qsTr("Please close the door before") + tr.bind)
            return
        }
        if (!step) {
            toast(qsTr("Step not exist") + tr.bind)
            return
        }
        if (typeof globalConfirmDialog === "undefined" || !globalConfirmDialog)
            return
        globalConfirmDialog.title = qsTr("Test Step") + tr.bind
        globalConfirmDialog.text = qsTr("Are you sure you want erogate step?") + tr.bind
        globalConfirmDialog.target = testConfirmation
        globalConfirmDialog.show()
    }

    function showFailure() {
        if (typeof failedDialog !== "undefined" && failedDialog)
            failedDialog.delayedShow()
    }

    width: parent ? parent.width : 0
    // Room below the buttons.
    implicitHeight: column.implicitHeight + 10
    height: implicitHeight

    // Every step shown starts on its Basic tab.
    onStepChanged: mode = Editor.StepWizardHelper.BasicMode
    onSpecificParamChanged: {
        if (!specificParam)
            return
        specificParam.parent = advancedArea
        specificParam.width = Qt.binding(function() { return advancedArea.width })
    }

    Column {
        id: column

        width: parent.width
        spacing: 10

        Row {
            id: tabs

            width: parent.width
            height: 50

            ZTTab {
                id: basicTab

                objectName: "basicTab"
                width: root.specificParam ? tabs.width / 2 : tabs.width
                height: tabs.height
                text: qsTr("Basic") + tr.bind
                active: root.mode === Editor.StepWizardHelper.BasicMode || !root.specificParam
                onClicked: root.showBasic()
            }

            ZTTab {
                objectName: "advancedTab"
                width: tabs.width / 2
                height: tabs.height
                visible: root.specificParam !== null
                text: qsTr("Advanced") + tr.bind
                active: !basicTab.active
                onClicked: root.showAdvanced()
            }
        }

        StepBasicConfiguration {
            id: basic

            objectName: "basicConfiguration"
            width: column.width
            visible: root.mode === Editor.StepWizardHelper.BasicMode || !root.specificParam
            step: root.step
            loadedFrom: root.loadedFrom
            onAddIngredient: root.addIngredient()
            onStepRemoved: root.stepRemoved()
        }

        Item {
            id: advancedArea

            objectName: "advancedArea"
            width: column.width
            height: root.specificParam ? root.specificParam.implicitHeight : 0
            visible: root.specificParam !== null && !basic.visible
        }

        Row {
            id: buttons

            objectName: "stepButtons"
            x: column.width - width
            spacing: 10

            TechnicalButton {
                objectName: "stepBackButton"
                visible: root.backButton && root.loadedFrom === root.inStepWizard
                text: qsTr("Back") + tr.bind
                onClicked: root.back()
            }

            TechnicalButton {
                id: testButton

                objectName: "stepTestButton"
                visible: !(typeof isDesktopCustomerApp !== "undefined" && isDesktopCustomerApp)
                enabled: root.machineState !== null && !root.machineState.isErogating
                         && root.machineState.isBoilerFilled
                text: qsTr("Test") + tr.bind
                onClicked: root.testStep()
            }

            TechnicalButton {
                objectName: "stepFinishButton"
                visible: root.finishButton
                text: qsTr("Finish") + tr.bind
                onClicked: root.finish()
            }
        }
    }

    QtObject {
        id: testConfirmation

        function confirmed() {
            var step = root.step
            if (!step || !root.editor)
                return
            if (!step.isValid) {
                root.toast(qsTr("Step is not valid") + tr.bind)
                return
            }
            if (root.editor.erogateTestStep(step))
                root.toast(qsTr("Step test started") + tr.bind)
            else
                root.showFailure()
        }
    }
}
