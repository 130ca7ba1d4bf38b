import QtQuick 2.15

// The first-use set-up: the machine's identity, then at a factory first start its supply and circuit.
Item {
    id: firstUseSetup

    readonly property QtObject initModule: guiManager.initLoadingModule.initModule
    // 0: the common page, 1: the factory page.
    readonly property int currentStep: pages.shownStep
    readonly property bool changingStep: fade.running
    readonly property bool isReleasedWindowsDesktop: !isLinux && isReleaseMode && isDesktopPlatform
    property alias warningDelay: warningTimer.interval
    property string pendingWarning

    function showStep(step) {
        if (step === pages.shownStep && !fade.running)
            return
        pages.nextStep = step
        fade.restart()
    }

    function restart() {
        fade.stop()
        pages.nextStep = 0
        pages.shownStep = 0
        pages.opacity = 1
    }

    // Read when used: the settings' answers, not a binding's first value.
    function voltageOffered() {
        return guiSettings.hasVoltageSupplySelection
    }

    function circuitOffered() {
        return guiSettings.hasHydraulicCircuitSelection
    }

    function onCommonNext() {
        initModule.saveFieldFirstStart()
        if (!machine.isFactoryFirstStart) {
            showStep(0)
            initModule.nextStep()
        } else if (isReleasedWindowsDesktop) {
            initModule.saveFactoryFirstStart()
            initModule.nextStep()
        } else {
            showStep(1)
        }
    }

    function onFactoryNext() {
        if (voltageOffered() && initModule.supplyVoltage === 0) {
            guiManager.displayToast(qsTr("Please select a power supply voltage") + tr.bind)
            return
        }
        if (circuitOffered() && initModule.hydraulicCircuit === -1) {
            guiManager.displayToast(qsTr("Please select an hydraulic circuit") + tr.bind)
            return
        }
        var text = qsTr("Are you sure you want to set ") + tr.bind
        var appended = false
        var voltagePart = false
        if (voltageOffered() && !initModule.isCurrentConfigurationValidForPowerSupply()) {
            text += qsTr("Supply voltage to ") + tr.bind + initModule.supplyVoltageString
            voltagePart = true
            appended = true
        }
        if (circuitOffered() && !initModule.isCurrentConfigurationValidForHydraulic()) {
            if (voltagePart)
                text += qsTr(" and ") + tr.bind
            text += qsTr("Hydraulic Circuit to ") + tr.bind + initModule.hydraulicCircuitString
            appended = true
        }
        if (!initModule.isCurrentConfigurationValidForModelSubtype()) {
            text += qsTr("Hydraulic Circuit incompatible with selected configuration") + tr.bind
            logger.qmlEventLogParameter("Incompatible Model Subtype")
            appended = true
        }
        if (!appended) {
            finishSetup()
            return
        }
        pendingWarning = text + qsTr(" ?\nThis will force to choose a different configuration.") + tr.bind
        warningTimer.restart()
    }

    // Target of the warning's confirmation.
    function confirmed() {
        finishSetup()
    }

    function finishSetup() {
        initModule.saveFactoryFirstStart()
        var removal = ""
        if (circuitOffered() && !configurationManager.isCurrentConfigurationValidForHydraulic())
            removal = qsTr("Current configuration not valid for hydraulic circuit, machine will be restart") + tr.bind
        else if (voltageOffered() && !configurationManager.isCurrentConfigurationValidForPowerSupply())
            removal = qsTr("Current configuration group not valid for power supply, machine will be restart") + tr.bind
        else if (!configurationManager.isCurrentConfigurationValidForModelSubtype())
            removal = qsTr("Current configuration group not valid for model subtype, machine will be restart") + tr.bind
        if (removal !== "") {
            guiManager.displayToast(removal)
            configurationManager.removeConfigurationFile()
            return
        }
        showStep(0)
        initModule.nextStep()
    }

    onVisibleChanged: {
        if (!visible)
            return
        restart()
        guiManager.setCurrentLanguageToDefaultLanguage()
    }

    Image {
        anchors.fill: parent
        source: guiCustomization && guiCustomization.backgroundSource ? guiCustomization.backgroundSource : ""
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }

    Timer {
        id: warningTimer

        interval: 300
        onTriggered: {
            globalConfirmDialog.title = qsTr("Confirm selection") + tr.bind
            globalConfirmDialog.text = firstUseSetup.pendingWarning
            globalConfirmDialog.target = firstUseSetup
            globalConfirmDialog.show()
        }
    }

    Item {
        id: pages

        property int shownStep: 0
        property int nextStep: 0

        anchors.fill: parent

        FirstUseSetupStepCommon {
            id: stepCommon

            objectName: "firstUseSetupStepCommon"
            anchors.fill: parent
            visible: firstUseSetup.visible && pages.shownStep === 0
            onNext: firstUseSetup.onCommonNext()
        }

        FirstUseSetupStepFactory {
            id: stepFactory

            objectName: "firstUseSetupStepFactory"
            anchors.fill: parent
            visible: firstUseSetup.visible && pages.shownStep === 1
            onVisibleChanged: {
                if (visible)
                    prepare()
            }
            onNext: firstUseSetup.onFactoryNext()
            onPrevious: firstUseSetup.showStep(0)
        }
    }

    SequentialAnimation {
        id: fade

        NumberAnimation { target: pages; property: "opacity"; to: 0; duration: 200 }
        ScriptAction { script: pages.shownStep = pages.nextStep }
        NumberAnimation { target: pages; property: "opacity"; to: 1; duration: 200 }
    }
}
