import QtQuick 2.15

// A step page with only the initial delay in its Advanced tab (seconds, stored in hundredths).
StepBaseView {
    id: root

    specificParam: Column {
        objectName: "tossaniAdvanced"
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
    }
}
