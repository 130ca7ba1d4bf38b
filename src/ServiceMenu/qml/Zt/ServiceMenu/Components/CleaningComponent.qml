import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0

// The cleaning buttons of the machine's modules: each asks the cleaning confirmation, checks the cup carrier,
// the door and the tea brewer first, starts the cleaning and follows it (progress of the tablet and tea-brewer
// cleanings, the page locked while the machine dispenses). The mixer doses are set below when the model lets
// them be set.
TechnicalPageContent {
    id: component

    property int moduleCleaning: CleaningSettings.RinsingCompleteMachine
    property bool showTitle: true
    // The module tapped last, whose confirmation and progress are followed.
    property int selectedModule: CleaningSettings.RinsingNotValid
    // The espresso group is initialised before its first tablet cleaning.
    property bool waitingEspressoInit: false
    readonly property QtObject configuration: typeof configurationManager !== "undefined" && configurationManager
        && configurationManager.hasConfiguration ? configurationManager.configuration : null
    readonly property QtObject physicalMachine: configuration ? configuration.physicalMachine : null
    readonly property QtObject cleaningSettings: configuration && configuration.machineSettings
        ? configuration.machineSettings.cleaningSettings : null
    readonly property QtObject confirmation: typeof cleaningConfirmationDialog !== "undefined"
        ? cleaningConfirmationDialog : null
    readonly property bool rinsing: machine.isRinsing
    readonly property bool tabletSelected: selectedModule === CleaningSettings.RinsingBrewerWithTablet
    readonly property bool teaBrewerSelected: selectedModule === CleaningSettings.RinsingTeaBrewer
    readonly property alias progressDialog: progress
    readonly property var modules: [
        { name: QT_TR_NOOP("Complete Rinsing"), image: "", module: CleaningSettings.RinsingCompleteMachine,
            key: "completeRinsing", shown: true },
        { name: QT_TR_NOOP("Espresso Rinsing"), image: "iconQ6100.png", module: CleaningSettings.RinsingBrewer,
            key: "espressoRinsing", shown: physicalMachine !== null && physicalMachine.hasBrewer1 },
        { name: QT_TR_NOOP("Espresso Tossani Rinsing"), image: "iconQ5100.png",
            module: CleaningSettings.RinsingTossaniBrewer, key: "tossaniRinsing",
            shown: physicalMachine !== null && physicalMachine.hasTossaniBrewer },
        { name: QT_TR_NOOP("Tablet Cleaning"), image: "iconQ6100tablet.png",
            module: CleaningSettings.RinsingBrewerWithTablet, key: "tabletCleaning",
            shown: physicalMachine !== null && physicalMachine.hasBrewer1 && guiSettings.hasRinsingWithTablet },
        { name: QT_TR_NOOP("Tea Brewer Rinsing"), image: "TeaBrewer.png", module: CleaningSettings.RinsingTeaBrewer,
            key: "teaBrewerRinsing", shown: physicalMachine !== null && physicalMachine.hasTeaBrewer },
        { name: QT_TR_NOOP("Mixer Rinsing"), image: "mixers.png", module: CleaningSettings.RinsingMixer,
            key: "mixerRinsing", shown: true },
        { name: QT_TR_NOOP("Hot Water Rinsing"), image: "hotWaterIcon.png", module: CleaningSettings.RinsingHotWater,
            key: "hotWaterRinsing", shown: physicalMachine !== null && physicalMachine.hasHotWaterPump },
        { name: QT_TR_NOOP("Cold Water Rinsing"), image: "coldWaterIcon.png",
            module: CleaningSettings.RinsingColdWater, key: "coldWaterRinsing",
            shown: physicalMachine !== null && physicalMachine.hasColdWaterUnit }
    ]
    // The mixer doses the model lets the technician set.
    readonly property var mixerDoses: {
        var doses = []
        if (!guiSettings.hasCleaningDoseSettable || !cleaningSettings)
            return doses
        var list = cleaningSettings.cleaningDose
        for (var i = 0; i < list.length; ++i) {
            if (list[i].module === CleaningSettings.RinsingMixer)
                doses.push(list[i])
        }
        return doses
    }

    function toast(text) {
        guiManager.displayToast(text)
    }

    // The page that holds the component: the one whose lock it sets.
    function hostPage() {
        for (var item = component.parent; item; item = item.parent) {
            if (item.pageLock !== undefined)
                return item
        }
        return null
    }

    function setPageLock(active) {
        var page = hostPage()
        if (!page || page.pageLock.active === active)
            return
        page.pageLock.message = active ? QT_TRANSLATE_NOOP("ServiceMenuTree", "Machine is erogating, please wait") : ""
        page.pageLock.active = active
    }

    function hasCupSensor() {
        return typeof cupSensor !== "undefined" && cupSensor !== null
    }

    function confirmationText(module) {
        if (module === CleaningSettings.RinsingBrewerWithTablet && machine.q6100FirstInitDone) {
            if (guiSettings.hasABDoorSwitch)
                return qsTr("If the yellow key is inserted, please insert cleaning tablet and press Ok to confirm")
                    + tr.bind
            return qsTr("Please insert cleaning tablet and press Ok to confirm") + tr.bind
        }
        return qsTr("Do you want to start the cleaning process?") + tr.bind
    }

    function moduleTapped(module) {
        selectedModule = module
        if (hasCupSensor() && !cupSensor.isCupCarrierPositionHome) {
            toast(cupSensor.isCupCarrierBlockedByCup ? qsTr("Please remove cup") + tr.bind
                                                     : qsTr("Please waiting cup carrier in home position") + tr.bind)
            return
        }
        if (machine.doorOpened) {
            toast(qsTr("Please insert the yellow key on door switch to start") + tr.bind)
            return
        }
        if (machine.initTeaBrewerActive) {
            toast(qsTr("Selected rinsing not available, please wait Tea brewer initialization") + tr.bind)
            return
        }
        if (!confirmation)
            return
        waitingEspressoInit = false
        confirmation.failureDialogVisible = false
        confirmation.title = qsTr("Cleaning confirm") + tr.bind
        confirmation.textPixelSize = 35
        confirmation.closeOnConfirm = true
        confirmation.showConfirmButton = true
        confirmation.showCancelButton = true
        confirmation.moduleCleaning = module
        confirmation.text = confirmationText(module)
        confirmation.show()
        setPageLock(false)
    }

    function closeConfirmation() {
        if (!confirmation)
            return
        confirmation.failureDialogVisible = false
        confirmation.close()
    }

    function confirmedRinse() {
        if (confirmation.failureDialogVisible) {
            closeConfirmation()
            return
        }
        if (machine.isRinsing)
            return
        if (machine.doorOpened) {
            toast(tabletSelected ? qsTr("Espresso tablet cleaning cancelled") + tr.bind
                                 : qsTr("Please apply yellow key on door switch before") + tr.bind)
            return
        }
        if (tabletSelected && !machine.q6100FirstInitDone) {
            if (!machine.erogationManager.initEspressoGroup()) {
                closeConfirmation()
                toast(qsTr("Failed to start cleaning, please check failures") + tr.bind)
                return
            }
            waitingEspressoInit = true
            confirmation.closeOnConfirm = false
            confirmation.showConfirmButton = false
            confirmation.showCancelButton = false
            confirmation.title = qsTr("PLEASE WAIT") + tr.bind
            confirmation.text = qsTr("Init Espresso group.......") + tr.bind
            confirmation.show()
            return
        }
        waitingEspressoInit = false
        if (tabletSelected)
            machine.tabletCleaningNumberOfCycle = machine.maxTabletCleaningNumberOfCycle
        else if (teaBrewerSelected)
            machine.teabrewerCleaningNumberOfCycle = machine.maxTeabrewerCleaningNumberOfCycle
        if (!machine.startCleaning(selectedModule, confirmation.dose, false)) {
            confirmation.title = qsTr("Error") + tr.bind
            confirmation.text = ""
            confirmation.failureDialogVisible = true
            confirmation.showCancelButton = false
            confirmation.closeOnConfirm = false
            machine.module = CleaningSettings.RinsingNotValid
            return
        }
        closeConfirmation()
        if (tabletSelected || teaBrewerSelected)
            showProgress()
        else
            toast(qsTr("Cleaning in progress") + tr.bind)
    }

    // The cycles left of the cleaning that shows its progress, and the cycles it counts against.
    function remainingCycles() {
        return teaBrewerSelected ? machine.teabrewerCleaningNumberOfCycle : machine.tabletCleaningNumberOfCycle
    }

    function progressCycles() {
        return teaBrewerSelected ? 2 : 10
    }

    function updateProgress() {
        var remaining = remainingCycles()
        progress.text = remaining + qsTr(" cycle(s) remaining") + tr.bind
        progress.currentValue = 100 - remaining * 100 / progressCycles()
    }

    function showProgress() {
        closeTimer.stop()
        progress.barColor = "grey"
        updateProgress()
        progress.show()
    }

    function endProgress(succeeded) {
        if (!progress.visible || closeTimer.running)
            return
        progress.text = succeeded ? qsTr("Cleaning succeed") + tr.bind : qsTr("Cleaning Failed") + tr.bind
        progress.barColor = succeeded ? "green" : "red"
        if (succeeded)
            progress.currentValue = 100
        closeTimer.restart()
    }

    function doorChanged() {
        setPageLock(false)
        if (!machine.doorOpened)
            return
        if (teaBrewerSelected && progress.visible) {
            endProgress(false)
        } else if (tabletSelected) {
            if (!machine.q6100FirstInitDone) {
                if (waitingEspressoInit) {
                    waitingEspressoInit = false
                    closeConfirmation()
                }
            } else if (machine.isRinsing || progress.visible) {
                toast(qsTr("Espresso tablet cleaning cancelled") + tr.bind)
            }
        }
    }

    onVisibleChanged: {
        if (visible)
            return
        setPageLock(false)
        waitingEspressoInit = false
        closeTimer.stop()
        progress.close()
        if (confirmation && confirmation.visible)
            closeConfirmation()
    }
    onSave: {
        // A refused store keeps the page modified: Discard reads the stored doses back.
        if (!cleaningSettings || !cleaningSettings.saveCleaningDoseList()) {
            guiManager.serviceMenuModule.displaySaveToast(false)
            return
        }
        logger.qmlEventLogParameter("Cleaning dose settings saved")
        modified = false
    }
    onDiscard: {
        if (cleaningSettings)
            cleaningSettings.discardCleaningDoseList()
        modified = false
        doseRepeater.model = []
        doseRepeater.model = Qt.binding(function() { return component.mixerDoses })
    }

    Connections {
        target: component.confirmation
        enabled: component.visible

        function onConfirmedRinse() {
            component.confirmedRinse()
        }
    }

    Connections {
        target: machine
        enabled: component.visible

        // The lock follows the dispensing; its end signals release it too.
        function onIsErogatingChanged() {
            component.setPageLock(machine.isErogating)
        }
        function onAllErogationDone() {
            component.setPageLock(false)
        }
        function onErogationFailed() {
            component.setPageLock(false)
            if (component.tabletSelected || component.teaBrewerSelected)
                component.endProgress(false)
        }
        function onErogationDone() {
            if (component.remainingCycles() === 0)
                component.endProgress(true)
        }
        function onCleaningNumberOfCycleChanged() {
            if (progress.visible && !closeTimer.running)
                component.updateProgress()
        }
        function onDoorOpenedChanged() {
            component.doorChanged()
        }
        function onEspressoGroupStateChanged() {
            if (machine.espressoGroupState && component.tabletSelected && !machine.q6100FirstInitDone
                && component.waitingEspressoInit) {
                component.waitingEspressoInit = false
                component.closeConfirmation()
                component.toast(qsTr("Failed to start cleaning, please check failures") + tr.bind)
            }
        }
        function onQ6100FirstInitDoneChanged() {
            if (!machine.q6100FirstInitDone || !component.tabletSelected || !component.confirmation
                || !component.confirmation.visible)
                return
            component.waitingEspressoInit = false
            component.confirmation.title = qsTr("Cleaning confirm") + tr.bind
            component.confirmation.text = qsTr("Please Input tablet and press confirm") + tr.bind
            component.confirmation.showConfirmButton = true
            component.confirmation.showCancelButton = true
            component.confirmation.closeOnConfirm = true
        }
    }

    Column {
        width: parent.width
        spacing: 10

        Column {
            objectName: "cleaningTitle"
            width: parent.width
            visible: component.showTitle

            TechnicalLabelTextRow {
                objectName: "cleaningTitleRow"
                width: parent.width
                label: component.rinsing ? qsTr("Erogation in progress") + tr.bind
                                         : qsTr("Click on an icon to start") + tr.bind
                text: component.rinsing ? qsTr("Wait for finish cleaning") + tr.bind
                                        : qsTr("Click on an icon to clean the related hydraulic circuit") + tr.bind
            }
        }

        Flow {
            width: parent.width
            spacing: 10

            Repeater {
                model: component.modules

                TechnicalButton {
                    objectName: modelData.key
                    visible: modelData.shown
                    enabled: !component.rinsing
                    width: 240
                    height: 120
                    text: qsTranslate("CleaningComponent", modelData.name) + tr.bind
                    // Beside its icon the name takes two lines, then a smaller size, before it loses its end.
                    label.wrapMode: Text.WordWrap
                    label.maximumLineCount: 2
                    label.horizontalAlignment: Text.AlignHCenter
                    label.fontSizeMode: Text.HorizontalFit
                    label.minimumPixelSize: Math.max(10, Math.round(pixelSize * 0.6))
                    iconSource: modelData.image !== "" ? "qrc:/Zt/ServiceMenu/images/" + modelData.image : ""
                    onClicked: component.moduleTapped(modelData.module)
                }
            }
        }

        Repeater {
            id: doseRepeater

            model: component.mixerDoses

            TechnicalPickerWithKeypadRow {
                objectName: "cleaningDose" + index
                width: parent.width
                label: qsTr("Cleaning dose ") + qsTr("Mixer Rinsing") + tr.bind
                description: qsTr("Set dose of ") + tr.bind
                unitText: "ml"
                min: 10
                max: 150
                initialValue: modelData.dose
                onValueChanged: {
                    if (value === modelData.dose)
                        return
                    modelData.dose = value
                    component.modified = true
                }
            }
        }
    }

    Timer {
        id: closeTimer

        interval: 3000
        onTriggered: progress.close()
    }

    ZTProgressDialog {
        id: progress

        objectName: "cleaningProgressDialog"
        parent: component.Window.window ? component.Window.window.contentItem : component
        title: qsTr("Cleaning") + tr.bind
        barColor: "grey"
    }
}
