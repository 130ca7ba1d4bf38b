import QtQuick 2.15
import com.zt 1.0
import com.zt.beverageseditor 1.0
import "../EditorComponents/steps"

// The wizard's second page: the step being built on the step view of its kind, with Back and Finish.
Item {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject helper: editor ? editor.stepWizardHelper : null
    readonly property var views: [drySugarView, espressoView, instantView, waterOnlyView, syrupView]
    property Item currentView: null

    signal back()
    signal finish()
    signal addIngredient()

    function viewOf(type) {
        switch (type) {
        case AbstractPreparationStep.DrySugarPreparation:
            return drySugarView
        case AbstractPreparationStep.EspressoPreparation:
        case AbstractPreparationStep.EspressoFBPreparation:
        case AbstractPreparationStep.EspressoTossaniPreparation:
            return espressoView
        case AbstractPreparationStep.InstantPreparation:
        case AbstractPreparationStep.TeaBrewerPreparation:
            return instantView
        case AbstractPreparationStep.WaterOnlyPreparation:
            return waterOnlyView
        case AbstractPreparationStep.SyrupPreparation:
            return syrupView
        }
        return null
    }

    function refresh() {
        currentView = null
        for (var i = 0; i < views.length; ++i) {
            views[i].visible = false
            views[i].stepHolder.step = null
        }
        if (!helper || !helper.stepValid())
            return
        var view = viewOf(helper.step.type)
        if (!view)
            return
        view.stepHolder.step = helper.step
        view.visible = true
        currentView = view
        flick.contentY = 0
    }

    function setEditMode(mode) {
        if (helper)
            helper.editMode = mode
    }

    objectName: "wizardParameters"
    onVisibleChanged: {
        if (visible)
            refresh()
    }

    Connections {
        target: root.helper
        enabled: root.visible
        ignoreUnknownSignals: true

        function onStepChanged() {
            root.refresh()
        }
    }

    Flickable {
        id: flick

        anchors.fill: parent
        anchors.margins: 20
        contentWidth: width
        contentHeight: column.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column

            width: flick.width

            DrySugarStepView {
                id: drySugarView

                objectName: "wizardDrySugarView"
                visible: false
                loadedFrom: inStepWizard
                finishButton: true
                stepHolder: QmlPreparationStepHolder {}
                onExpertMode: root.setEditMode(StepWizardHelper.ExpertMode)
                onBasicMode: root.setEditMode(StepWizardHelper.BasicMode)
                onFinish: root.finish()
                onBack: root.back()
                onAddIngredient: root.addIngredient()
            }

            EspressoStepView {
                id: espressoView

                objectName: "wizardEspressoView"
                visible: false
                loadedFrom: inStepWizard
                finishButton: true
                stepHolder: QmlPreparationStepHolder {}
                onExpertMode: root.setEditMode(StepWizardHelper.ExpertMode)
                onBasicMode: root.setEditMode(StepWizardHelper.BasicMode)
                onFinish: root.finish()
                onBack: root.back()
                onAddIngredient: root.addIngredient()
            }

            InstantStepView {
                id: instantView

                objectName: "wizardInstantView"
                visible: false
                loadedFrom: inStepWizard
                finishButton: true
                stepHolder: QmlPreparationStepHolder {}
                onExpertMode: root.setEditMode(StepWizardHelper.ExpertMode)
                onBasicMode: root.setEditMode(StepWizardHelper.BasicMode)
                onFinish: root.finish()
                onBack: root.back()
                onAddIngredient: root.addIngredient()
            }

            WaterOnlyStepView {
                id: waterOnlyView

                objectName: "wizardWaterOnlyView"
                visible: false
                loadedFrom: inStepWizard
                finishButton: true
                stepHolder: QmlPreparationStepHolder {}
                onExpertMode: root.setEditMode(StepWizardHelper.ExpertMode)
                onBasicMode: root.setEditMode(StepWizardHelper.BasicMode)
                onFinish: root.finish()
                onBack: root.back()
                onAddIngredient: root.addIngredient()
            }

            SyrupStepView {
                id: syrupView

                objectName: "wizardSyrupView"
                visible: false
                loadedFrom: inStepWizard
                finishButton: true
                stepHolder: QmlPreparationStepHolder {}
                onExpertMode: root.setEditMode(StepWizardHelper.ExpertMode)
                onBasicMode: root.setEditMode(StepWizardHelper.BasicMode)
                onFinish: root.finish()
                onBack: root.back()
                onAddIngredient: root.addIngredient()
            }
        }
    }
}
