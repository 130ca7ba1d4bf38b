import QtQuick 2.15

// The sugar preselection of a direct-selection grid: one numbered button per step, the current one lit.
Item {
    id: row

    property var customization: userSelectionManager.sugarPreselection
    property int litIndex: customization ? customization.currentChoiceIndex : 0
    readonly property bool available: customization ? customization.isAvailable === true : false

    objectName: "sugarPreselection"
    height: 100
    visible: customization !== null && customization !== undefined
    opacity: available ? 1 : 0.3
    enabled: available

    // The value of the customisation's choice at that step.
    function choiceValue(step) {
        var choices = customization ? customization.customizationChoices : null
        if (!choices || step < 0 || step >= choices.length)
            return undefined
        return choices[step].value
    }

    function select(step) {
        litIndex = step
        var value = choiceValue(step)
        if (value !== undefined)
            customization.customizationValue = value
    }

    Connections {
        target: row.customization
        ignoreUnknownSignals: true
        function onValueChanged() { row.litIndex = row.customization.currentChoiceIndex }
    }

    Text {
        id: title

        objectName: "sugarPreselectionTitle"
        anchors.left: parent.left
        anchors.leftMargin: 40
        anchors.verticalCenter: parent.verticalCenter
        font.family: "Open Sans"
        font.bold: true
        font.pixelSize: appStyle.title3FontPixelSize
        color: appStyle.textDarkColor1
        text: qsTr("SUGAR") + tr.bind
    }

    Row {
        anchors.left: title.right
        anchors.leftMargin: 40
        anchors.verticalCenter: parent.verticalCenter
        spacing: 25

        Repeater {
            model: row.customization ? row.customization.stepsCount : 0

            Rectangle {
                readonly property bool lit: index === row.litIndex

                objectName: "sugarButton" + index
                width: 50
                height: 50
                radius: 25
                color: lit ? "#5fb336" : "transparent"
                border.width: 3
                border.color: lit ? "#5fb336" : appStyle.textDarkColor1

                Text {
                    anchors.centerIn: parent
                    font.family: "Open Sans"
                    font.bold: true
                    font.pixelSize: 26
                    color: parent.lit ? "white" : appStyle.textDarkColor1
                    text: index
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: row.select(index)
                }
            }
        }
    }
}
