import QtQuick 2.15
import com.zt 1.0
import com.zt.beverageseditor 1.0
import com.zt.controls 1.0
import "../Components"

// The automatic adjustment of the espresso grinders: per grinder the switch and the infusion targets the machine
// corrects the grind from. Times are edited in seconds (stored in hundredths), powder doses in grams (stored in
// tenths).
BaseView {
    id: root

    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property var currentConfig: hasConfiguration ? configurationManager.configuration : null
    readonly property var runningMachine: currentConfig ? currentConfig.physicalMachine : null
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property var editorMachine: editor ? editor.physicalMachine : null
    readonly property QtObject settings: typeof guiSettings !== "undefined" ? guiSettings : null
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

    objectName: "grinderRegulationSettings"
    action: MenuItem.ActionGrindingRegulationSettings
    title: qsTr("Grinder Regulation Settings") + tr.bind
    subtitle: qsTr("Grinder Regulation Settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/iconQ6100small.png"
    availabilityCondition: hasConfiguration && settings !== null && settings.hasGrinderRegulationSettings === true
                           && runningMachine !== null && runningMachine.hasBrewer1
    onAvailabilityErrorTriggered: refuse()

    content: TechnicalPageContent {
        id: page

        readonly property var espresso: root.currentConfig ? root.currentConfig.machineSettings.espressoSettings : null
        readonly property bool secondGrinder: root.runningMachine !== null && root.runningMachine.has2Grinder
        readonly property var currents: root.editor ? root.editor.currentsTypes : []

        // Whether the enable boxes may be checked on this machine.
        function canEnable() {
            var veltaMiravel = typeof gGuiEnv !== "undefined" && gGuiEnv
                    && (gGuiEnv.isVeltaMiravelStd() || gGuiEnv.isVeltaMiravelTossani())
            if (!veltaMiravel)
                return true
            return root.hasConfiguration && root.editorMachine !== null && !root.editorMachine.hasColdWaterUnit
        }

        // The infusion-time bounds that an infusion dose (in counts) gives.
        function timeBounds(dose) {
            var minimum = Math.max(dose / 10, 5)
            var maximum = dose > 57 ? ((dose - 24) * 56 + 700) / 100 : (dose - 24) * 77 / 100
            return { min: minimum, max: Math.min(Math.max(maximum, 10), 60) }
        }

        function stored(name, grinder) {
            return espresso ? espresso[name + "Grinder" + grinder] : 0
        }

        function rowsModified(grinder) {
            if (!espresso)
                return false
            var rows = grinder === 1 ? grinder1 : grinder2
            return rows.enableRow.checked !== stored("hasAutoAdjustement", grinder)
                    || Math.round(rows.doseRow.value) !== stored("infusionDose", grinder)
                    || Math.round(rows.timeRow.value * 100) !== stored("infusionTime", grinder)
                    || Math.round(rows.powderRow.value * 10) !== stored("infusionPowderDose", grinder)
        }

        function load() {
            if (!espresso)
                return
            for (var grinder = 1; grinder <= 2; ++grinder) {
                var rows = grinder === 1 ? grinder1 : grinder2
                rows.enableRow.initialValue = stored("hasAutoAdjustement", grinder)
                rows.enableRow.reset()
                rows.doseRow.initialValue = stored("infusionDose", grinder)
                rows.doseRow.reset()
                rows.timeRow.initialValue = stored("infusionTime", grinder) / 100
                rows.timeRow.reset()
                rows.powderRow.initialValue = stored("infusionPowderDose", grinder) / 10
                rows.powderRow.reset()
                if (root.bigBrewer)
                    rows.pistonRow.currentIndex = EspressoPreparationStep.HighCurrent
                else
                    rows.pistonRow.currentIndex = stored("infusionCurrent", grinder)
            }
        }

        function write(grinder) {
            var rows = grinder === 1 ? grinder1 : grinder2
            var suffix = "Grinder" + grinder
            espresso["hasAutoAdjustement" + suffix] = rows.enableRow.checked
            espresso["infusionTime" + suffix] = Math.round(rows.timeRow.value * 100)
            espresso["infusionDose" + suffix] = Math.round(rows.doseRow.value)
            espresso["infusionPowderDose" + suffix] = Math.round(rows.powderRow.value * 10)
            if (root.bigBrewer)
                espresso["infusionCurrent" + suffix] = rows.pistonRow.currentIndex
        }

        modified: espresso !== null && (rowsModified(1) || (secondGrinder && rowsModified(2)))

        onPageShown: load()
        onPageCompleted: load()
        onDiscard: load()
        onSave: {
            if (!espresso)
                return
            logger.qmlEventLogParameter(qsTr("Grinder regulation settings save") + tr.bind)
            var names = ["hasAutoAdjustement", "infusionTime", "infusionDose", "infusionPowderDose", "infusionCurrent"]
            var previous = {}
            for (var grinder = 1; grinder <= 2; ++grinder) {
                for (var n = 0; n < names.length; ++n)
                    previous[names[n] + "Grinder" + grinder] = espresso[names[n] + "Grinder" + grinder]
            }
            write(1)
            write(2)
            var saved = root.currentConfig.saveEspressoSettings()
            guiManager.serviceMenuModule.displaySaveToast(saved)
            if (!saved) {
                // The settings keep what is stored, the rows the edit; nothing goes to the board.
                for (var key in previous)
                    espresso[key] = previous[key]
                return
            }
            machine.grinderRegulation.onEnableManageChanged()
            machine.erogationManager.sendAutomaticGrinderParameters()
            load()
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            GrinderRegulationRows {
                id: grinder1

                grinder: 1
                page: page
                bigBrewer: root.bigBrewer
                spacingValue: root.vSpacing
            }
            ZTSeparator {
                width: parent.width
                visible: page.secondGrinder
            }
            GrinderRegulationRows {
                id: grinder2

                grinder: 2
                page: page
                bigBrewer: root.bigBrewer
                spacingValue: root.vSpacing
                visible: page.secondGrinder
            }
        }
    }
}
