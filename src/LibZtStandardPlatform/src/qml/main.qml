import QtQuick 2.15
import QtQuick.Window 2.15
import QtQml 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import com.zt.dialogs 2.0 as Dialogs2
import Zt.ServiceMenu 1.0
import "Dialogs"

// The application's one window. The GUI manager decides what shows: each layer of the content item follows
// its module or flag, bottom to top in the order below; the application-wide dialogs have fixed ids that every
// screen loaded here uses.
Window {
    id: window

    property QtObject appLayout: null
    property PlatformAppStyle appStyle: PlatformAppStyle {}
    // False until the GUI manager asks for the user interfaces.
    property bool loadUI: false
    readonly property QtObject currentConfig: configurationManager && configurationManager.hasConfiguration
                                              ? configurationManager.configuration : null
    readonly property QtObject webViews: currentConfig && currentConfig.generalSettings
                                         ? currentConfig.generalSettings.webViews : null

    visible: true
    color: "black"
    minimumWidth: 0

    Connections {
        target: guiManager
        function onLoadUiComponents() { window.loadUI = true }
    }

    Item {
        id: mainWindow

        objectName: "mainWindow"
        readonly property real fitScale: {
            if (isBoardPlatform || !window.appLayout || window.appLayout.mainWindowWidth <= 0
                    || window.appLayout.mainWindowHeight <= 0)
                return 1
            return Math.min(window.height / window.appLayout.mainWindowHeight,
                            window.width / window.appLayout.mainWindowWidth, 1)
        }

        width: window.appLayout ? window.appLayout.mainWindowWidth : 0
        height: window.appLayout ? window.appLayout.mainWindowHeight : 0
        anchors.centerIn: parent
        transform: [
            Rotation {
                origin.x: window.appLayout ? window.appLayout.rotationOriginX : 0
                origin.y: window.appLayout ? window.appLayout.rotationOriginY : 0
                angle: window.appLayout ? window.appLayout.rotationAngle : 0
            },
            Scale {
                origin.x: mainWindow.width / 2
                origin.y: mainWindow.height / 2
                xScale: mainWindow.fitScale
                yScale: mainWindow.fitScale
            }
        ]

        // Start-up layers
        FirstUseSetup {
            id: firstUseSetup

            objectName: "firstUseSetup"
            anchors.fill: parent
            visible: guiManager.initLoadingModule.visible && guiManager.initLoadingModule.initMachine
        }

        InitUI {
            id: initUi

            objectName: "initUi"
            anchors.fill: parent
            visible: guiManager.initLoadingModule.visible && !firstUseSetup.visible && guiManager.useNativeGUI
            cpuStateString: guiManager.initLoadingModule.cpuStateString !== ""
                            ? guiManager.initLoadingModule.cpuStateString : qsTr("Starting") + "..." + tr.bind
            initStateString: guiManager.initLoadingModule.stateString !== ""
                             ? guiManager.initLoadingModule.stateString : qsTr("Starting") + "..." + tr.bind
        }

        ForceToFactoryUi {
            id: forceToFactoryUi

            objectName: "forceToFactoryUi"
            anchors.fill: parent
            visible: guiManager.forceToFactoryModule.visible
        }

        // The selected GUI package's customer interface.
        Loader {
            id: customerInterface

            objectName: "customerInterface"
            anchors.fill: parent
            visible: guiManager.userSelectionModule.visible
            active: window.loadUI && userSelectionManagerModuleEnabled && (!minimizeMemoryUsage || visible)
            source: guiPackageManager.packageQmlPath
        }

        TechnicalUI {
            id: technicalUI

            objectName: "technicalUI"
            width: mainWindow.width
            height: mainWindow.height

            // No question of the technician menu outlives it.
            Connections {
                target: guiManager.serviceMenuModule
                function onVisibleChanged() {
                    if (!guiManager.serviceMenuModule.visible) {
                        globalConfirmDialog.close()
                        globalStringListDialog.close()
                    }
                }
            }
        }

        Rectangle {
            id: taskRunner

            objectName: "taskRunner"
            anchors.fill: parent
            visible: guiManager.taskRunnerModule.visible
            color: "black"

            Text {
                objectName: "taskRunnerText"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 45
                color: "white"
                font.pixelSize: 25
                text: qsTr("Updating configuration…") + tr.bind
            }
        }

        Loader {
            id: screenSaver

            readonly property QtObject module: guiManager.screenSaverModule
            readonly property bool webScreenSaver: window.webViews !== null && window.webViews.enabled
                                                   && window.webViews.screenSaverEnabled
                                                   && window.webViews.urlScreenSaver !== ""

            objectName: "screenSaver"
            anchors.fill: parent
            visible: module !== null && module.visible
            active: visible && guiManager.useNativeGUI
            source: webScreenSaver ? "qrc:/qml/ScreenSaverWebView.qml" : "qrc:/qml/ScreenSaver.qml"
        }

        // Machine-state dialogs
        QtObject {
            id: machineState

            readonly property QtObject physicalMachine: configurationManager.hasConfiguration
                ? configurationManager.configuration.physicalMachine : null
            readonly property int boilerCount: physicalMachine ? physicalMachine.boilerCount : 0
            // The payment devices' alignment dialog, when the window has one.
            readonly property bool paymentAlignmentShown: typeof paymentAlignmentDialog !== "undefined"
                && paymentAlignmentDialog !== null && paymentAlignmentDialog.visible
        }

        HeatingDialog {
            id: heatingDialog

            objectName: "heatingDialog"
            anchors.centerIn: parent
            visible: configurationManager.hasConfiguration && guiManager.heatingDialogVisible
                && machineState.boilerCount === 1
        }

        HeatingTwoBoilersDialog {
            id: heatingDialog2Boiler

            objectName: "heatingDialog2Boiler"
            anchors.centerIn: parent
            visible: configurationManager.hasConfiguration && guiManager.heatingDialogVisible
                && machineState.boilerCount === 2
        }

        CheckingWaterDialog {
            id: checkingWaterDialog

            objectName: "checkingWaterDialog"
            anchors.centerIn: parent
            visible: guiManager.checkingWaterDialogVisible && guiManager.useNativeGUI
        }

        CleaningDialog {
            id: cleaningDialog

            objectName: "cleaningDialog"
            anchors.centerIn: parent
            visible: guiManager.cleaningDialogVisible && guiManager.useNativeGUI
        }

        NeedCleaningDialog {
            id: needCleaningDialog

            objectName: "needCleaningDialog"
            anchors.centerIn: parent
            visible: guiManager.needCleaningDialogVisible && guiManager.useNativeGUI
        }

        BrewerOnInitDialog {
            id: brewerOnInitDialog

            objectName: "brewerOnInitDialog"
            anchors.centerIn: parent
            visible: guiManager.brewerInitDialogVisible
        }

        EnergySavingDialog {
            id: energySavingDialog

            objectName: "energySavingDialog"
            anchors.centerIn: parent
            visible: guiManager.energySavingDialogVisible
        }

        OutOfServiceDialog {
            id: outOfServiceDialog

            objectName: "outOfServiceDialog"
            anchors.centerIn: parent
            visible: guiManager.outOfServiceDialogVisible && !machineState.paymentAlignmentShown
                && !failuresDialog.visible && !emptyWaterErrorDialog.visible
        }

        EmptyWaterErrorDialog {
            id: emptyWaterErrorDialog

            objectName: "emptyWaterErrorDialog"
            anchors.centerIn: parent
            visible: guiManager.emptyWaterErrorDialogVisible
        }

        CleaningConfirmationDialog {
            id: cleaningConfirmationDialog

            objectName: "cleaningConfirmationDialog"
            anchors.centerIn: parent
        }

        FailuresDialog {
            id: failuresDialog

            objectName: "failuresDialog"
            anchors.centerIn: parent
        }

        // Payment dialogs
        PaymentAlignmentDialog {
            id: paymentAlignmentDialog

            objectName: "paymentAlignmentDialog"
            anchors.centerIn: parent
            visible: typeof payment !== "undefined" && payment !== null && !heatingDialog.visible
                && !heatingDialog2Boiler.visible && payment.executiveAlignmentInProgress
        }

        // The file transfers with the Tavlo device over Hi.
        PaymentTavloTransferDialog {
            id: paymentTavloTransferDialog

            objectName: "paymentTavloTransferDialog"
            anchors.centerIn: parent
        }

        // The simulated payment peripherals, or the desktop customer application's credit setter; only while the
        // payment runs simulated.
        Item {
            id: paymentsimulator

            function show() {
                if (!payment || !payment.simulationEnabled)
                    return
                visible = true
                if (isDesktopCustomerApp)
                    paymentCreditSetter.show()
                else
                    paymentDeviceSimulator.show()
            }

            function close() {
                if (!payment || !payment.simulationEnabled)
                    return
                paymentDeviceSimulator.close()
                paymentCreditSetter.close()
                visible = false
            }

            objectName: "paymentsimulator"
            anchors.fill: parent
            visible: false

            PaymentDevicesSimulatorDialog {
                id: paymentDeviceSimulator

                objectName: "paymentDeviceSimulator"
                onVisibleChanged: paymentsimulator.visible = visible || paymentCreditSetter.visible
            }

            PaymentCreditSetterDialog {
                id: paymentCreditSetter

                objectName: "paymentCreditSetter"
                onVisibleChanged: paymentsimulator.visible = visible || paymentDeviceSimulator.visible
            }
        }

        ZTConfirmDialog {
            id: globalConfirmDialog

            property var target: null
            property bool rejectedFunction: false

            function initProperties() {
                target = null
                rejectedFunction = false
                title = ""
                text = ""
                confirmLabel = "Ok"
                rejectLabel = "Cancel"
                showConfirmButton = true
                showCancelButton = true
                closeOnConfirm = true
                width = Qt.binding(function() { return window.appLayout ? window.appLayout.initWidth : 450 })
                height = Qt.binding(function() { return window.appLayout ? window.appLayout.initHeight : 350 })
            }

            objectName: "globalConfirmDialog"
            width: window.appLayout ? window.appLayout.initWidth : 450
            height: window.appLayout ? window.appLayout.initHeight : 350
            onConfirmed: {
                if (target && typeof target.confirmed === "function")
                    target.confirmed()
            }
            onRejected: {
                if (rejectedFunction && target && typeof target.rejected === "function")
                    target.rejected()
            }
            onVisibleChanged: {
                if (!visible)
                    initProperties()
            }
        }

        ZTKeypadDialog {
            id: globalKeypad

            property var targetPicker: null
            property var targetTextField: null

            // The typed text as the picker's number: a leading point gets a "0", digits beyond the decimals are
            // cut and the value is held in min..max; NaN when the text is no number.
            function normalizedNumber(typed, decimals, minimum, maximum) {
                var entry = String(typed).trim()
                var sign = ""
                if (entry.charAt(0) === "-" || entry.charAt(0) === "+") {
                    sign = entry.charAt(0) === "-" ? "-" : ""
                    entry = entry.substring(1)
                }
                if (entry.charAt(0) === ".")
                    entry = "0" + entry
                if (!/^[0-9]+(\.[0-9]*)?$/.test(entry))
                    return NaN
                var point = entry.indexOf(".")
                if (point >= 0)
                    entry = decimals > 0 ? entry.substring(0, point + 1 + decimals) : entry.substring(0, point)
                var value = Number(sign + entry)
                return Math.min(Math.max(value, minimum), maximum)
            }

            function enterValue() {
                if (targetPicker) {
                    var value = normalizedNumber(text, targetPicker.decimalPoint, targetPicker.min, targetPicker.max)
                    if (isNaN(value)) {
                        if (typeof targetPicker.keyboardCancel === "function")
                            targetPicker.keyboardCancel()
                        return
                    }
                    targetPicker.result = value
                    if (typeof targetPicker.keyboardEnter === "function")
                        targetPicker.keyboardEnter()
                    if (typeof targetPicker.valueChangedByUser === "function")
                        targetPicker.valueChangedByUser()
                } else if (targetTextField) {
                    targetTextField.text = text
                    if (typeof targetTextField.keyboardEnter === "function")
                        targetTextField.keyboardEnter()
                } else {
                    console.log("QML warning: no target set")
                }
            }

            function cancelValue() {
                var target = targetPicker ? targetPicker : targetTextField
                if (target && typeof target.keyboardCancel === "function")
                    target.keyboardCancel()
            }

            function initProperties() {
                targetPicker = null
                targetTextField = null
                title = ""
                text = ""
                showPeriodKey = true
                showPlusKey = false
                showMinusKey = false
                showCancelKey = true
                maximumLength = 32
                passwordField = false
            }

            objectName: "globalKeypad"
            onTargetPickerChanged: {
                if (targetPicker)
                    showPeriodKey = targetPicker.decimalPoint > 0
            }
            onEnterPressed: enterValue()
            onCancelPressed: cancelValue()
            onVisibleChanged: {
                if (!visible)
                    initProperties()
            }
        }

        ZTEditDialog {
            id: globalKeyboard

            property var target: null

            function validateText() {
                if (gGuiEnv.editionTextItem) {
                    gGuiEnv.setKeyboardText(text)
                    gGuiEnv.editionTextItem = null
                }
                if (target) {
                    if (target.text !== text)
                        target.text = text
                    if (typeof target.keyboardEnter === "function")
                        target.keyboardEnter()
                }
            }

            function cancelText() {
                gGuiEnv.editionTextItem = null
                if (target && typeof target.keyboardCancel === "function")
                    target.keyboardCancel()
            }

            function initProperties() {
                target = null
                title = ""
                text = ""
                echoMode = TextInput.Normal
            }

            objectName: "globalKeyboard"
            onValidated: validateText()
            onCancel: cancelText()
            onVisibleChanged: {
                if (!visible) {
                    // A keyboard closed from elsewhere leaves no item in edition.
                    if (gGuiEnv.editionTextItem)
                        gGuiEnv.editionTextItem = null
                    initProperties()
                }
            }

            Connections {
                target: gGuiEnv
                function onShowKeyboard() {
                    globalKeyboard.text = gGuiEnv.keyboardText
                    if (!globalKeyboard.visible)
                        globalKeyboard.show()
                }
                function onKeyboardTextChanged(text) {
                    if (globalKeyboard.visible && globalKeyboard.text !== text)
                        globalKeyboard.text = text
                }
            }
        }

        ZTListStringChoiceDialog {
            id: globalStringListDialog

            property var target: null
            property bool discardFunction: false

            function initProperties() {
                target = null
                discardFunction = false
                model = []
                listModel = null
                useTranslatedName = false
                useModelDataName = false
                useModelDataText = false
                title = ""
                selectedIndex = -1
                selectedLabel = ""
                buttonOkLabel = ""
                width = Qt.binding(function() { return window.appLayout ? window.appLayout.dialogsWidth : 300 })
                height = Qt.binding(function() { return window.appLayout ? window.appLayout.dialogsHeight : 400 })
            }

            objectName: "globalStringListDialog"
            width: window.appLayout ? window.appLayout.dialogsWidth : 300
            height: window.appLayout ? window.appLayout.dialogsHeight : 400
            onItemClicked: {
                if (target && typeof target.onItemSelected === "function")
                    target.onItemSelected(index, label)
            }
            onDiscard: {
                if (discardFunction && target && typeof target.discarded === "function")
                    target.discarded()
            }
            onVisibleChanged: {
                if (!visible)
                    initProperties()
            }
        }

        Dialogs2.ZTListStringChoiceDialog {
            id: globalStringListDialog2

            function initProperties() {
                model = []
                title = ""
                width = Qt.binding(function() { return window.appLayout ? window.appLayout.dialogsWidth : 300 })
                height = Qt.binding(function() { return window.appLayout ? window.appLayout.dialogsHeight : 400 })
            }

            objectName: "globalStringListDialog2"
            width: window.appLayout ? window.appLayout.dialogsWidth : 300
            height: window.appLayout ? window.appLayout.dialogsHeight : 400
            onVisibleChanged: {
                if (!visible)
                    initProperties()
            }
        }

        ZTModalItem {
            id: globalPleaseWaitDialog

            objectName: "globalPleaseWaitDialog"
            anchors.fill: parent

            Rectangle {
                objectName: "pleaseWaitBox"
                anchors.centerIn: parent
                width: pleaseWaitText.implicitWidth + 100
                height: 100
                radius: 10
                color: "white"
                opacity: 0.8

                Text {
                    id: pleaseWaitText

                    anchors.centerIn: parent
                    color: "black"
                    font.pixelSize: 30
                    text: qsTr("Please Wait") + tr.bind
                }
            }
        }

        // The recovery screen waits for the technician menu it hands over to, not for a menu frame that failed.
        Binding {
            target: globalPleaseWaitDialog
            property: "visible"
            value: true
            when: guiManager.forceToFactoryModule.visible && !technicalUI.isReady
                  && technicalUI.loader.status !== Loader.Error
            restoreMode: Binding.RestoreBindingOrValue
        }

        // Above every dialog but the toast while the GUI manager has a top-most dialog.
        Rectangle {
            id: modalMask

            readonly property QtObject dialog: guiManager ? guiManager.topMostDialog : null
            // Set when the dialog changes, once the fade is chosen for it.
            property real shownOpacity: 0

            objectName: "modalMask"
            z: 100
            anchors.fill: parent
            visible: dialog !== null
            color: dialog ? dialog.modalMaskColor : "black"
            opacity: shownOpacity
            onDialogChanged: {
                fade.enabled = dialog !== null && dialog.animateDialog
                shownOpacity = dialog ? dialog.modalMaskOpacity : 0
            }

            Behavior on opacity {
                id: fade

                enabled: false
                NumberAnimation { duration: 300; easing.type: Easing.OutExpo }
            }

            Connections {
                target: modalMask.dialog
                function onModalMaskOpacityChanged() { modalMask.shownOpacity = modalMask.dialog.modalMaskOpacity }
            }

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                preventStealing: true
            }
        }

        // The canister status pulled down over the customer screen when the technician leaves the menu after
        // filling canisters; it goes once it closes.
        Loader {
            id: draggableStatusBar

            function show() {
                if (active && item)
                    item.open()
                active = true
            }

            objectName: "draggableStatusBarLoader"
            z: 140
            anchors.fill: parent
            active: false
            visible: guiManager.userSelectionModule.visible
            source: active ? guiSettings.draggableStatusBarQmlFile : ""
            onLoaded: item.open()

            Connections {
                target: draggableStatusBar.item
                function onOpenedChanged() {
                    if (!draggableStatusBar.item.opened)
                        draggableStatusBar.active = false
                }
            }
        }

        ZTToast {
            id: toast

            objectName: "toast"
            z: 200
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: parent.height / 10
            message: guiManager ? guiManager.toastText : ""
            displayed: guiManager ? guiManager.toastVisible : false
        }

        // Touch replays and recordings, on Linux: above the dialogs and the mask, so that a replay can be
        // stopped at any time; below the toast.
        Loader {
            id: touchSimulationIndicator

            objectName: "touchSimulationIndicatorLoader"
            z: 150
            anchors.fill: parent
            active: isLinux
            source: "qrc:/qml/TouchSimulationIndicator.qml"
        }
    }

    Component.onCompleted: {
        keyBinder.receiver = window
        gGuiEnv.setMainWindow(window)
        gGuiEnv.setMainItem(mainWindow)
        if (!guiManager || guiManager.layoutFile === "")
            return
        var component = Qt.createComponent(guiManager.layoutFile, Component.PreferSynchronous)
        if (component.status !== Component.Ready) {
            console.error("Layout", guiManager.layoutFile, "not loaded:", component.errorString())
            return
        }
        appLayout = component.createObject(window)
        width = appLayout.mainWindowWidth
        height = appLayout.mainWindowHeight
    }
}
