import QtQuick 2.15
import com.zt 1.0
import com.zt.beverageseditor 1.0
import com.zt.controls 1.0
import "../EditorComponents"

// The wizard's first page: the step's name (for a new step) and its ingredient, a canister or a water outlet,
// laid out by outlet. A choice builds the wizard's step; outside a new step it moves on at once.
Item {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject helper: editor ? editor.stepWizardHelper : null
    property QtObject recipe: editor ? editor.selectedRecipe : null
    readonly property bool newStepMode: helper !== null && helper.mode === StepWizardHelper.NewStepMode
    readonly property bool smallLayout: typeof appLayout !== "undefined" && appLayout ? appLayout.isSmall === true
                                                                                       : false
    // The chosen canister (null for a water outlet), and the tile chosen: "canister", or the water tile's key.
    property QtObject canister: null
    property string chosenTile: ""
    property bool isCanisterSelected: false
    property bool isTextNameSelect: false
    property bool isColdPumpSelected: false
    // The last choice, for the hot/cold re-selection.
    property int chosenKind: AbstractPreparationStep.InvalidPreparation
    property QtObject chosenPump: null

    // Which tiles are offered, recomputed by refresh().
    property bool espressoOffered: false
    property bool teaBrewerOffered: false
    property bool powderOffered: false
    property bool otherOffered: false
    property bool syrupOffered: false
    property bool separateWaterOffered: false
    property bool leftWaterOffered: false
    property bool hotWaterOffered: false
    property bool coldStillOffered: false
    property bool coldCO2Offered: false

    signal back()
    signal next()

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager)
            guiManager.displayToast(text)
    }

    function stepOfType(type) {
        return helper !== null && helper.stepValid() && helper.step.type === type
    }

    function refresh() {
        if (!editor || !helper)
            return
        var left = editor.canAddLeftOutletStep()
        if (newStepMode) {
            espressoOffered = recipe !== null && recipe.canAddCoffeeStep && left
            teaBrewerOffered = recipe !== null && recipe.canAddTeaBrewerStep
            powderOffered = left
            otherOffered = left && recipe !== null && recipe.canAddDrySugarStep
            syrupOffered = recipe !== null && recipe.canAddSyrupStep
            separateWaterOffered = editor.canAddHotWaterSeparateOutletStep()
            leftWaterOffered = editor.canAddHotWaterLeftOutletStep()
            hotWaterOffered = editor.canAddHotWaterRightOutletStep()
            coldStillOffered = editor.canAddColdWaterStillStep()
            coldCO2Offered = editor.canAddColdWaterCO2Step()
        } else {
            espressoOffered = stepOfType(AbstractPreparationStep.EspressoPreparation)
            teaBrewerOffered = stepOfType(AbstractPreparationStep.TeaBrewerPreparation)
            powderOffered = stepOfType(AbstractPreparationStep.InstantPreparation)
            otherOffered = stepOfType(AbstractPreparationStep.DrySugarPreparation)
            syrupOffered = stepOfType(AbstractPreparationStep.SyrupPreparation)
            separateWaterOffered = false
            leftWaterOffered = false
            hotWaterOffered = false
            coldStillOffered = false
            coldCO2Offered = false
        }
        editor.updateVisibleCanister()
    }

    function clearName() {
        nameField.text = ""
        isTextNameSelect = false
    }

    function clearChoice() {
        clearName()
        canister = null
        chosenTile = ""
        chosenKind = AbstractPreparationStep.InvalidPreparation
        chosenPump = null
        isCanisterSelected = false
        isColdPumpSelected = false
    }

    function showName() {
        if (helper && helper.stepValid() && !isTextNameSelect)
            nameField.text = helper.step.description
    }

    // The name a choice gives the step when the technician typed none.
    function automaticName(chosen, kind, pump, cold) {
        var name
        if (kind === AbstractPreparationStep.WaterOnlyPreparation)
            name = pump ? pump.name : qsTr("Hot Water")
        else if (chosen)
            name = chosen.name
        else if (pump)
            name = pump.name
        else
            name = qsTr("Water")
        return cold ? name + " cold" : name
    }

    function choose(chosen, kind, pump, cold, tile) {
        if (!helper)
            return
        var name = isTextNameSelect ? nameField.text : automaticName(chosen, kind, pump, cold)
        if (name === "" && chosen)
            name = chosen.name
        if (!helper.selectCanister(chosen, kind, name, pump, cold)) {
            toast(qsTr("You can't add this ingredient on this step, it is not connected on the same pump") + tr.bind)
            refresh()
            return
        }
        // A kind without a step (a canister without pump) builds nothing.
        if (!helper.stepValid()) {
            refresh()
            return
        }
        canister = chosen
        chosenTile = tile
        chosenKind = kind
        chosenPump = pump
        isColdPumpSelected = cold
        isCanisterSelected = true
        if (!isTextNameSelect || nameField.text === "")
            nameField.text = name
        refresh()
        if (!newStepMode)
            next()
    }

    function chooseCanister(group, chosen) {
        if (!helper || !chosen)
            return
        var kind = AbstractPreparationStep.InvalidPreparation
        if (editor && group === editor.espressoGroup) {
            var horeca = editor.physicalMachine !== null && editor.physicalMachine.hasQ6100Horeca
            var fbSupport = typeof guiSettings !== "undefined" && guiSettings && guiSettings.hasFBSupport
            if (chosen.isTossaniCanister) {
                kind = AbstractPreparationStep.EspressoTossaniPreparation
            } else if (!fbSupport || horeca || !newStepMode) {
                // An ingredient of an existing step keeps the step's kind: nothing to ask.
                kind = AbstractPreparationStep.EspressoPreparation
            } else {
                espressoDialog.pendingCanister = chosen
                espressoDialog.show()
                return
            }
        } else if (editor && (group === editor.teaBrewerGroup || group === editor.powderGroup)) {
            kind = helper.getAssignedPreparationStep(chosen)
        } else if (editor && group === editor.otherGroup) {
            kind = AbstractPreparationStep.DrySugarPreparation
        } else {
            kind = AbstractPreparationStep.SyrupPreparation
        }
        choose(chosen, kind, null, false, "canister")
    }

    function choosePump(logicalId, tile) {
        var pump = editor ? editor.pump(logicalId) : null
        choose(null, AbstractPreparationStep.WaterOnlyPreparation, pump, false, tile)
    }

    function chooseTemperature(cold) {
        if (!canister || !isCanisterSelected || cold === isColdPumpSelected)
            return
        choose(canister, chosenKind, chosenPump, cold, chosenTile)
    }

    function goNext() {
        if (!nextButton.enabled || !helper || !helper.stepValid())
            return
        helper.step.description = nameField.text
        next()
    }

    objectName: "nameAndIngredient"
    onVisibleChanged: {
        if (visible) {
            showName()
            refresh()
        } else {
            espressoDialog.close()
            clearName()
        }
    }

    Connections {
        target: root.helper
        ignoreUnknownSignals: true

        function onModeChanged() {
            root.clearChoice()
            if (root.visible)
                root.refresh()
        }

        function onReseted() {
            root.clearChoice()
        }
    }

    Flickable {
        id: flick

        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: buttons.top
        anchors.margins: 20
        contentWidth: width
        contentHeight: content.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content

            width: flick.width
            spacing: 15

            Row {
                objectName: "wizardStepNameRow"
                visible: root.newStepMode
                spacing: 20

                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Step name") + tr.bind
                    font.pixelSize: 24
                }

                ZTTextField {
                    id: nameField

                    objectName: "wizardStepNameField"
                    width: 400
                    keyboardTitle: qsTr("Step name") + tr.bind
                    onEditingChanged: {
                        if (editing)
                            root.isTextNameSelect = true
                    }
                }
            }

            Text {
                text: qsTr("Select ingredient") + tr.bind
                font.pixelSize: 24
                font.bold: true
            }

            Column {
                objectName: "outletAreas"
                width: parent.width
                spacing: 15

                WizardOutletArea {
                    objectName: "separateOutlet"
                    width: parent.width
                    visible: root.newStepMode && root.separateWaterOffered
                    caption: qsTr("separate outlet") + tr.bind
                    showCaption: !root.smallLayout

                    WizardWaterTile {
                        objectName: "separateHotWaterTile"
                        text: qsTr("Separate hot Water") + tr.bind
                        chosen: root.chosenTile === "separateHotWater"
                        onChosenByUser: root.choosePump(InputsOutputs.SecondHotWater, "separateHotWater")
                    }
                }

                WizardOutletArea {
                    id: leftOutlet

                    objectName: "leftOutlet"
                    width: parent.width
                    caption: qsTr("left outlet") + tr.bind
                    showCaption: !root.smallLayout

                    Flow {
                        width: leftOutlet.tilesWidth
                        spacing: 15

                        WizardCanisterGroup {
                            objectName: "espressoTiles"
                            group: root.editor ? root.editor.espressoGroup : null
                            offered: root.espressoOffered
                            chosenCanister: root.canister
                            onCanisterChosen: root.chooseCanister(group, chosen)
                        }

                        WizardCanisterGroup {
                            objectName: "teaBrewerTiles"
                            group: root.editor ? root.editor.teaBrewerGroup : null
                            offered: root.teaBrewerOffered
                            chosenCanister: root.canister
                            onCanisterChosen: root.chooseCanister(group, chosen)
                        }

                        WizardWaterTile {
                            objectName: "leftWaterTile"
                            visible: root.newStepMode && root.leftWaterOffered
                            text: qsTr("Water only") + tr.bind
                            chosen: root.chosenTile === "leftWater"
                            onChosenByUser: root.choosePump(InputsOutputs.SecondHotWater, "leftWater")
                        }

                        WizardCanisterGroup {
                            objectName: "powderTiles"
                            group: root.editor ? root.editor.powderGroup : null
                            offered: root.powderOffered
                            chosenCanister: root.canister
                            onCanisterChosen: root.chooseCanister(group, chosen)
                        }

                        WizardCanisterGroup {
                            objectName: "otherTiles"
                            group: root.editor ? root.editor.otherGroup : null
                            offered: root.otherOffered
                            chosenCanister: root.canister
                            onCanisterChosen: root.chooseCanister(group, chosen)
                        }
                    }

                    WizardCanisterGroup {
                        objectName: "syrupTiles"
                        group: root.editor ? root.editor.syrupGroup : null
                        offered: root.syrupOffered
                        chosenCanister: root.canister
                        onCanisterChosen: root.chooseCanister(group, chosen)
                    }
                }

                WizardOutletArea {
                    id: rightOutlet

                    objectName: "rightOutlet"
                    width: parent.width
                    visible: root.newStepMode && (root.hotWaterOffered || root.coldStillOffered || root.coldCO2Offered)
                    caption: qsTr("right outlet") + tr.bind
                    showCaption: !root.smallLayout

                    Flow {
                        width: rightOutlet.tilesWidth
                        spacing: 15

                        WizardWaterTile {
                            objectName: "hotWaterTile"
                            visible: root.hotWaterOffered
                            text: qsTr("Hot Water") + tr.bind
                            chosen: root.chosenTile === "hotWater"
                            onChosenByUser: root.choosePump(InputsOutputs.HotWaterPump, "hotWater")
                        }

                        WizardWaterTile {
                            objectName: "coldStillTile"
                            visible: root.coldStillOffered
                            text: qsTr("Cold Water Still") + tr.bind
                            chosen: root.chosenTile === "coldStill"
                            onChosenByUser: root.choosePump(root.editor.coldWaterStillPump(), "coldStill")
                        }

                        WizardWaterTile {
                            objectName: "coldCO2Tile"
                            visible: root.coldCO2Offered
                            text: qsTr("Cold Water CO2") + tr.bind
                            chosen: root.chosenTile === "coldCO2"
                            onChosenByUser: root.choosePump(InputsOutputs.ColdWaterCO2, "coldCO2")
                        }
                    }
                }
            }

            Row {
                objectName: "temperatureChoice"
                visible: root.isCanisterSelected && root.canister !== null && root.canister.hasColdWaterPump
                spacing: 20

                Repeater {
                    model: [
                        { "cold": false, "name": "hotChoice", "text": qsTr("Hot") + tr.bind },
                        { "cold": true, "name": "coldChoice", "text": qsTr("cold") + tr.bind }
                    ]

                    Rectangle {
                        objectName: modelData.name
                        width: 160
                        height: 70
                        radius: 8
                        color: root.isColdPumpSelected === modelData.cold ? (modelData.cold ? "#3a8fd6" : "#d64a3a")
                                                                          : "#d0d0d0"

                        Behavior on color {
                            ColorAnimation {
                                duration: 600
                            }
                        }

                        Text {
                            anchors.centerIn: parent
                            text: modelData.text
                            font.pixelSize: 24
                            font.bold: true
                        }

                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.chooseTemperature(modelData.cold)
                        }
                    }
                }
            }
        }
    }

    Row {
        id: buttons

        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 40

        ZTButton {
            objectName: "ingredientBackButton"
            width: 220
            height: 70
            text: qsTr("Back") + tr.bind
            onClicked: root.back()
        }

        ZTButton {
            id: nextButton

            objectName: "ingredientNextButton"
            width: 220
            height: 70
            enabled: root.isCanisterSelected && nameField.text !== ""
            text: qsTr("Next") + tr.bind
            onClicked: root.goNext()
        }
    }

    EspressoPreparationTypeCanisterDialog {
        id: espressoDialog

        property QtObject pendingCanister: null

        parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : root
        title: qsTr("Espresso preparation type") + tr.bind
        onConfirmed: {
            var chosen = pendingCanister
            pendingCanister = null
            root.choose(chosen, prepType, null, false, "canister")
        }
    }
}
