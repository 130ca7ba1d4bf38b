import QtQuick 2.15
import com.zt.controls 1.0
import com.zt.beverageseditor 1.0 as Editor
import "../../../Components"

// The page of a water-only step. Its Advanced tab holds the initial delay (seconds, stored in hundredths), the
// water speed (stored in tenths) and, on machines that allow hot water with any step, the mixer outlet of a hot
// water step.
StepBaseView {
    id: root

    readonly property bool canChooseOutlet: step !== null && !step.isColdWater && settings !== null
                                            && settings.allowHotWaterWithAnyStep === true
    // The pumps of the mixers and of the hot water lines, in mixer order.
    readonly property var outletPumps: outlets(editor ? editor.pumpsSortedByMixer : [])

    function outlets(pumps) {
        var result = []
        for (var i = 0; pumps && i < pumps.length; ++i) {
            var id = pumps[i].logicalId
            if ((id >= Editor.InputsOutputs.Instant1Pump && id <= Editor.InputsOutputs.Instant6Pump)
                    || id === Editor.InputsOutputs.HotWaterPump || id === Editor.InputsOutputs.SecondHotWater)
                result.push(pumps[i])
        }
        return result
    }

    function chooseOutlet(logicalId) {
        if (!wizard || !editor || !step)
            return
        wizard.selectPump(step, editor.pump(logicalId))
    }

    specificParam: Column {
        objectName: "waterOnlyAdvanced"
        spacing: 5

        StepValueRow {
            objectName: "initialDelayRow"
            label: qsTr("Initial Delay") + tr.bind
            description: qsTr("Set Initial Delay in s") + tr.bind
            min: 0
            max: 30
            decimalPoint: 1
            stepValue: 0.1
            unitText: qsTr("s.") + tr.bind
            shownValue: root.step ? root.step.initialDelay / 100 : 0
            onEntered: root.step.initialDelay = Math.round(value * 100)
        }

        StepValueRow {
            objectName: "waterSpeedRow"
            visible: root.step !== null && root.step.hasWaterSpeed
            label: qsTr("Water Speed") + tr.bind
            description: qsTr("Set Water speed") + tr.bind
            min: root.waterSpeedMin(root.step)
            max: root.waterSpeedMax(root.step)
            decimalPoint: 1
            stepValue: 0.1
            unitText: qsTr("cc/sec") + tr.bind
            shownValue: root.step ? root.step.water.speed / 10 : 0
            onEntered: root.step.water.speed = Math.round(value * 10)
        }

        TechnicalLabelTextRow {
            objectName: "outletRow"
            width: parent ? parent.width : 0
            visible: root.canChooseOutlet
            label: qsTr("Choose Outlet") + tr.bind
            description: qsTr("Select Mixer used to dispense hot water") + tr.bind
        }

        Flow {
            objectName: "outletButtons"
            width: parent ? parent.width : 0
            visible: root.canChooseOutlet
            spacing: 10

            Repeater {
                model: root.outletPumps

                TechnicalButton {
                    objectName: "outlet" + modelData.logicalId
                    text: qsTr(modelData.name) + tr.bind
                    checked: root.step !== null && root.step.pumpLogicalId === modelData.logicalId
                    onClicked: root.chooseOutlet(modelData.logicalId)
                }
            }
        }
    }
}
