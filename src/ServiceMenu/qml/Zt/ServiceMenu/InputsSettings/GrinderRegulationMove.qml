import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../Components"

// The grinders by hand: the last infusion and grinding times of the grinders under automatic adjustment, a
// regulation ring turned by sixths of a circle (at most two per press), and a complete movement of the espresso
// group.
BaseView {
    id: root

    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property var currentConfig: hasConfiguration ? configurationManager.configuration : null
    readonly property var runningMachine: currentConfig ? currentConfig.physicalMachine : null
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property var editorMachine: editor ? editor.physicalMachine : null
    readonly property bool bigBrewer: editorMachine !== null
                                      && editorMachine.espressoBrewerType === EspressoSettings.BrewerQ6100BigType

    function refuse() {
        if (!hasConfiguration) {
            if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                    && typeof serviceMenuBase.askForConfigurationSelection === "function") {
                serviceMenuBase.askForConfigurationSelection()
                return
            }
            guiManager.displayToast(configurationManager.hasConfigurationGroup
                                    ? qsTr("Please select a configuration") + tr.bind
                                    : qsTr("Please select a configuration group and a configuration") + tr.bind)
        } else if (bigBrewer) {
            guiManager.displayToast(qsTr("Feature not available with the ES group currently set in physical layout menu")
                                    + tr.bind)
        } else {
            guiManager.displayToast(qsTr("Not available with this configuration") + tr.bind)
        }
    }

    objectName: "grinderRegulationMove"
    action: MenuItem.ActionGrindingRegulationTest
    title: qsTr("Grinder Regulation Manual Movement") + tr.bind
    subtitle: qsTr("Grinder Regulation Manual Movement") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/iconQ6100small.png"
    saveDiscardVisible: false
    availabilityCondition: hasConfiguration && runningMachine !== null && runningMachine.hasBrewer1
    onAvailabilityErrorTriggered: refuse()

    content: TechnicalPageContent {
        id: page

        readonly property var espresso: root.currentConfig ? root.currentConfig.machineSettings.espressoSettings : null
        readonly property var regulation: typeof machine !== "undefined" && machine ? machine.grinderRegulation : null
        readonly property var erogation: typeof machine !== "undefined" && machine ? machine.erogationManager : null
        readonly property bool secondGrinder: root.runningMachine !== null && root.runningMachine.has2Grinder
        readonly property bool moving: erogation !== null && erogation.isGrinderMoving

        function seconds(hundredths) {
            return (hundredths / 100) + " sec."
        }

        // One press of "Confirm": at most two sixths forwards, the rest for the next presses.
        function moveStep(picker, grinder) {
            if (!erogation)
                return
            var steps = Math.round(picker.value)
            if (steps > 2) {
                erogation.grinderMove(grinder, 2)
                picker.value = steps - 2
            } else {
                erogation.grinderMove(grinder, steps)
                picker.value = 0
            }
        }

        function initEspressoGroup() {
            if (!erogation || !erogation.testEspressoGroup())
                guiManager.displayToast(qsTr("Complete espresso movement failed.") + tr.bind)
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Column {
                width: parent.width
                spacing: root.vSpacing
                visible: page.espresso !== null && page.espresso.hasAutoAdjustementGrinder1

                Text {
                    objectName: "grinder1Heading"
                    width: parent.width
                    text: qsTr("Grinder 1") + tr.bind
                    font.bold: true
                    font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                    color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
                }
                TechnicalLabelTextRow {
                    objectName: "grinder1LastInfusion"
                    width: parent.width
                    label: qsTr("Last infusion time") + tr.bind
                    text: page.regulation ? page.seconds(page.regulation.infusionTimeGrinder1) : ""
                }
                TechnicalLabelTextRow {
                    objectName: "grinder1AverageGrinding"
                    width: parent.width
                    label: qsTr("Average grinder time") + tr.bind
                    text: page.regulation ? page.seconds(page.regulation.averageGrinderTimeGrinder1) : ""
                }
                TechnicalLabelTextRow {
                    objectName: "grinder1LastGrinding"
                    width: parent.width
                    label: qsTr("Last grinder time") + tr.bind
                    text: page.regulation ? page.seconds(page.regulation.grinderTimeGrinder1) : ""
                }
            }
            TechnicalPickerWithKeypadRow {
                id: move1

                objectName: "grinder1Movement"
                width: parent.width
                label: qsTr("Grinder 1 Manual movement") + tr.bind
                description: qsTr("Manual movement of grinder 1") + tr.bind
                min: -20
                max: 20
                unitText: qsTr("1/6 of circle") + tr.bind
            }
            TechnicalButtonRow {
                objectName: "grinder1Confirm"
                width: parent.width
                label: qsTr("Confirm Move") + tr.bind
                description: qsTr("Click to start grinder movement") + tr.bind
                buttonText: qsTr("Confirm") + tr.bind
                enabled: !page.moving
                onClicked: page.moveStep(move1, GrinderRegulation.Grinder1)
            }

            ZTSeparator {
                width: parent.width
                visible: page.secondGrinder
            }
            Column {
                width: parent.width
                spacing: root.vSpacing
                visible: page.secondGrinder && page.espresso !== null && page.espresso.hasAutoAdjustementGrinder2

                Text {
                    objectName: "grinder2Heading"
                    width: parent.width
                    text: qsTr("Grinder 2") + tr.bind
                    font.bold: true
                    font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                    color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
                }
                TechnicalLabelTextRow {
                    objectName: "grinder2LastInfusion"
                    width: parent.width
                    label: qsTr("Last infusion time") + tr.bind
                    text: page.regulation ? page.seconds(page.regulation.infusionTimeGrinder2) : ""
                }
                TechnicalLabelTextRow {
                    objectName: "grinder2AverageGrinding"
                    width: parent.width
                    label: qsTr("Average grinder time") + tr.bind
                    text: page.regulation ? page.seconds(page.regulation.averageGrinderTimeGrinder2) : ""
                }
                TechnicalLabelTextRow {
                    objectName: "grinder2LastGrinding"
                    width: parent.width
                    label: qsTr("Last grinder time") + tr.bind
                    text: page.regulation ? page.seconds(page.regulation.grinderTimeGrinder2) : ""
                }
            }
            TechnicalPickerWithKeypadRow {
                id: move2

                objectName: "grinder2Movement"
                width: parent.width
                visible: page.secondGrinder
                label: qsTr("Grinder 2 Manual movement") + tr.bind
                description: qsTr("Manual movement of grinder 2") + tr.bind
                min: -20
                max: 20
                unitText: qsTr("1/6 of circle") + tr.bind
            }
            TechnicalButtonRow {
                objectName: "grinder2Confirm"
                width: parent.width
                visible: page.secondGrinder
                label: qsTr("Confirm Move") + tr.bind
                description: qsTr("Click to start grinder movement") + tr.bind
                buttonText: qsTr("Confirm") + tr.bind
                enabled: !page.moving
                onClicked: page.moveStep(move2, GrinderRegulation.Grinder2)
            }

            ZTSeparator {
                width: parent.width
            }
            TechnicalButtonRow {
                objectName: "initEspressoGroup"
                width: parent.width
                label: qsTr("Complete espresso movement") + tr.bind
                description: qsTr("Click to start init of espresso group") + tr.bind
                buttonText: qsTr("Init Espresso group") + tr.bind
                onClicked: page.initEspressoGroup()
            }
        }

        ZTDialogBase {
            objectName: "grinderTestDialog"
            parent: page.Window.window ? page.Window.window.contentItem : page
            showTitleBar: false
            height: 250
            visible: page.visible && page.erogation !== null && page.erogation.anyTestActive

            Column {
                anchors.centerIn: parent
                width: parent.width
                spacing: 20

                Text {
                    objectName: "grinderTestComponent"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 26
                    text: page.erogation ? page.erogation.testComponentString : ""
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: 26
                    text: qsTr("In progress...") + tr.bind
                }
            }
        }
    }
}
