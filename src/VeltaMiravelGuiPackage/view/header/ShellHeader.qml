import QtQuick 2.15
import com.zt 1.0
import Controls 1.0
import "../controls"
import ".."

// The shell's header: news, web button, clock, credit and machine messages, the logo and one button beside it.
Item {
    id: header

    // The shell (VeltaMiravelUserUI).
    property Item shell: null
    readonly property QtObject generalSettings: shell && shell.configuration ? shell.configuration.generalSettings
                                                                             : null
    readonly property QtObject physicalMachine: shell && shell.configuration ? shell.configuration.physicalMachine
                                                                             : null
    readonly property Item pages: shell ? shell.pageStack : null
    readonly property string pageName: shell ? shell.currentPageName : ""
    readonly property bool showPrices: generalSettings !== null && generalSettings.showBeveragesPrice
    readonly property bool hasPayment: typeof payment !== "undefined" && payment !== null
    readonly property real creditValue: hasPayment ? payment.credit / Math.pow(10, payment.decimals) : 0
    property real shownCredit: creditValue
    readonly property QtObject multicup: machine ? machine.multicupManager : null
    readonly property QtObject multicupDevice: multicup ? multicup.device : null

    function creditText() {
        if (!showPrices)
            return ""
        if (!hasPayment)
            return qsTr("Error displaying payment mode") + tr.bind
        if (payment.displayHiddenCredit)
            return "-----"
        if (payment.testVend || payment.testVendSingleVend)
            return qsTr("Test Vend") + tr.bind
        if (payment.freeVendToken)
            return qsTr("Free Vend Token") + tr.bind
        if (payment.freeVend)
            return qsTr("Free Vend") + tr.bind
        if (payment.orderNumber === "" && payment.freeVendSingleVend)
            return qsTr("Single Free Vend") + tr.bind
        if (payment.paidVend && payment.externalVend)
            return ""
        if (payment.paidVend) {
            var amount = Number(shownCredit).toFixed(payment.decimals)
            if (payment.currencySymbolBefore)
                return payment.currency + " <b>%1</b>".arg(amount)
            return "<b>%1</b> ".arg(amount) + payment.currency
        }
        return qsTr("Check the payment Vend mode") + tr.bind
    }

    // The clock's text upper-cased, its tags kept.
    function clockText(text) {
        return text.toUpperCase().replace(/<B>/g, "<b>").replace(/<\/B>/g, "</b>")
    }

    // Opens the technician menu as the door would, unless a sale is under way.
    function openCleanTechUI() {
        if (hasPayment && payment.isReservationActive)
            return
        if (machine.isErogating) {
            guiManager.displayCheckCupMessage()
            return
        }
        shell.hideWebArea()
        userSelectionManager.resetSelectedProduct()
        pages.popToInitialItem()
        machine.simulateDoorOpened()
    }

    width: 1080
    height: 240

    Behavior on shownCredit {
        enabled: header.hasPayment && !payment.displayHiddenCredit
        NumberAnimation { duration: 1000; easing.type: Easing.OutExpo }
    }

    Rectangle {
        objectName: "headerShade"
        anchors.fill: parent
        visible: !guiCustomization.headerShadesCustomizationTransparent
        gradient: Gradient {
            GradientStop { position: 0; color: "#cc000000" }
            GradientStop { position: 1; color: "#00000000" }
        }
    }

    RssFeedVeltaMiravel {
        id: newsTicker

        objectName: "newsTicker"
        x: 40
        y: 10
        width: Math.max(0, (webButton.visible ? webButton.x : clockText.x) - x - 20)
        height: 80
    }

    Image {
        id: webButton

        readonly property bool available: header.pages !== null && header.pages.depth === 1 && window.webViews !== null
                                          && window.webViews.isEnabled && window.webViews.listValidUrls.length > 0
        readonly property string customised: header.shell && header.shell.webAreaShown
                                             ? guiCustomization.leaveWebPagesImageSource
                                             : guiCustomization.enterWebPagesImageSource

        objectName: "webButton"
        x: clockText.x - width - 20
        y: 5
        width: 90
        height: 90
        fillMode: Image.PreserveAspectFit
        visible: available || (header.shell !== null && header.shell.webAreaShown)
        enabled: visible
        source: customised !== "" ? customised
                                  : header.shell && header.shell.webAreaShown
                                    ? "qrc:/veltamiravelguipackage/images/web_leave.png"
                                    : "qrc:/veltamiravelguipackage/images/web_enter.png"

        MouseArea {
            anchors.fill: parent
            onClicked: header.shell.toggleWebArea()
        }
    }

    Clock {
        id: clock

        objectName: "clockSource"
        readonly property bool stopped: guiManager.screenSaverModule !== null && guiManager.screenSaverModule.visible

        format: "ddd. dd MMM yyyy - <b>HH:mm</b>"
        currentLanguage: guiManager.currentLanguage ? guiManager.currentLanguage.language : Qt.locale().language
        onStoppedChanged: {
            if (stopped)
                stopTimer()
            else
                startTimer()
        }
    }

    Text {
        id: clockText

        objectName: "clock"
        x: parent.width - 40 - width
        y: 10
        width: 314
        horizontalAlignment: Text.AlignRight
        visible: header.generalSettings !== null && header.generalSettings.showTime
        textFormat: Text.RichText
        color: "white"
        font.family: "Open Sans"
        font.pixelSize: 22
        text: header.clockText(clock.currentTime)
    }

    Column {
        id: rightColumn

        anchors.right: parent.right
        anchors.rightMargin: 40
        y: clockText.y + 35
        width: 350
        spacing: 2

        Text {
            objectName: "creditText"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            textFormat: Text.StyledText
            maximumLineCount: 2
            wrapMode: Text.WordWrap
            color: "white"
            font.family: "Open Sans"
            font.pixelSize: 40
            text: header.creditText()

            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (header.hasPayment && payment.simulationEnabled && payment.paidVend && !isWindows
                            && typeof paymentsimulator !== "undefined" && paymentsimulator !== null)
                        paymentsimulator.show()
                }
            }
        }

        Text {
            objectName: "creditLabel"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            visible: header.showPrices && header.hasPayment
                     && !(payment.freeVend || payment.freeVendSingleVend || payment.freeVendToken || payment.testVend
                          || payment.testVendSingleVend || payment.tokenVend || payment.externalVend)
            color: "white"
            font.family: "Open Sans"
            font.pixelSize: 20
            text: qsTr("credit", "Label under the credit number").toUpperCase() + tr.bind
        }

        Text {
            objectName: "changeStatus"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            visible: text !== "" && changeGiverDevice !== null && header.hasPayment && payment.paidVend
                     && !payment.freeVendToken && !payment.freeVendSingleVend
            color: "#ffcc00"
            font.family: "Open Sans"
            font.pixelSize: 20
            text: !header.hasPayment ? ""
                                     : payment.tokenVend ? qsTr("Token Vend") + tr.bind
                                                         : payment.exactChangeMode ? qsTr("no change") + tr.bind : ""
        }

        Text {
            readonly property bool dispenserCannotServe: header.physicalMachine !== null
                                                         && header.physicalMachine.hasMulticup
                                                         ? header.multicup !== null
                                                           && !header.multicup.blockOnMulticupFailure
                                                           && !header.multicup.anyColumnAvailable
                                                         : machine.isAnySingleCupFailureActive
            readonly property bool cupWaiting: machine.cupPresent && !machine.isErogating
                                               && !userSelectionManager.isInJugErogation
                                               && !userSelectionManager.isJugBeverage && !machine.isWaitingCupRemoval

            objectName: "cupStatus"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            visible: machine.cupSensorActive && (dispenserCannotServe || cupWaiting)
            color: "#ffcc00"
            font.family: "Open Sans"
            font.pixelSize: 20
            text: (machine.cupPresent ? qsTr("Cup detected") : qsTr("Only own cup")) + tr.bind
        }

        SequentialLabel {
            id: failureTicker

            objectName: "failureTicker"
            width: parent.width
            visible: texts.length > 0
            color: "#ff5252"

            function collect() {
                var names = []
                var failures = machine ? machine.userVisibleFailuresList : []
                for (var i = 0; i < failures.length; ++i)
                    names.push(failures[i].translatedName)
                texts = names
            }

            Component.onCompleted: collect()

            Connections {
                target: machine
                function onActiveFailuresListChanged() { failureTicker.collect() }
            }
            Connections {
                target: guiManager
                function onLanguagesChanged() { failureTicker.collect() }
            }
        }

        Text {
            objectName: "multicupMovingStatus"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            visible: header.multicupDevice !== null && header.multicupDevice.status === AbstractMultiCupDevice.Moving
                     && !machine.isErogating
            color: "#ffcc00"
            font.family: "Open Sans"
            font.pixelSize: 20
            text: qsTr("multicup moving", "Multicup is moving") + tr.bind
        }

        Text {
            objectName: "cupClawMovingStatus"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            visible: header.multicup !== null && header.multicup.warning
            color: "#ffcc00"
            font.family: "Open Sans"
            font.pixelSize: 20
            text: qsTr("cup claw moving", "Cup claw is moving") + tr.bind
        }
    }

    // The logo: held for 1000 ms it opens the technician menu.
    Item {
        id: logoArea

        readonly property string source: guiCustomization.logoSource !== ""
                                         ? guiCustomization.logoSource
                                         : "qrc:/veltamiravelguipackage/images/logo.png"
        readonly property bool empty: logo.status === Image.Ready && logo.implicitWidth <= 1
        // The press and the pause before the wipe.
        readonly property int holdPause: 500
        readonly property int wipeDuration: 500

        objectName: "logoArea"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 60
        width: 400
        height: 150

        Image {
            id: logo

            objectName: "logo"
            anchors.fill: parent
            visible: !logoArea.empty
            fillMode: Image.PreserveAspectFit
            source: logoArea.source
            opacity: logoMouse.pressed ? 0.2 : 1
        }

        Item {
            id: wipe

            objectName: "logoWipe"
            height: parent.height
            width: parent.width
            clip: true
            visible: hold.running && !logoArea.empty

            Image {
                width: logoArea.width
                height: logoArea.height
                fillMode: Image.PreserveAspectFit
                source: logoArea.source
            }
        }

        MouseArea {
            id: logoMouse

            anchors.fill: parent
            enabled: !logoArea.empty
            onPressed: {
                wipe.width = logoArea.width
                hold.restart()
            }
            onReleased: hold.stop()
            onCanceled: hold.stop()
        }

        SequentialAnimation {
            id: hold

            PauseAnimation { duration: logoArea.holdPause }
            NumberAnimation {
                target: wipe
                property: "width"
                from: logoArea.width
                to: 0
                duration: logoArea.wipeDuration
            }
            ScriptAction { script: header.openCleanTechUI() }
        }

        GenericButton {
            objectName: "technicalUiButton"
            anchors.centerIn: parent
            width: 300
            height: 100
            visible: logoArea.empty
            text: qsTr("Enter Technical UI") + tr.bind
            onClicked: header.openCleanTechUI()
        }
    }

    Column {
        anchors.horizontalCenter: logoArea.horizontalCenter
        anchors.top: logoArea.bottom
        width: 500

        Text {
            id: cashlessMessage1

            objectName: "cashlessMessage1"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: text !== ""
            color: "white"
            font.family: "Open Sans"
            font.italic: true
            font.pixelSize: 20
            text: typeof cashless1 !== "undefined" && cashless1 !== null ? cashless1.displayMessage : ""
        }

        Text {
            objectName: "cashlessMessage2"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: text !== ""
            color: "white"
            font.family: "Open Sans"
            font.italic: true
            font.pixelSize: 20
            text: typeof cashless2 !== "undefined" && cashless2 !== null ? cashless2.displayMessage : ""
        }
    }

    Timer {
        id: cashless1Timer

        objectName: "cashless1Timer"
        onTriggered: cashless1.displayMessage = ""
    }
    Timer {
        id: cashless2Timer

        objectName: "cashless2Timer"
        onTriggered: cashless2.displayMessage = ""
    }
    Connections {
        target: typeof cashless1 !== "undefined" ? cashless1 : null
        function onDisplayMessageRefreshed() {
            if (cashless1.displayMessage !== "") {
                cashless1Timer.interval = cashless1.displayMessageTimeout
                cashless1Timer.restart()
            }
        }
    }
    Connections {
        target: typeof cashless2 !== "undefined" ? cashless2 : null
        function onDisplayMessageRefreshed() {
            if (cashless2.displayMessage !== "") {
                cashless2Timer.interval = cashless2.displayMessageTimeout
                cashless2Timer.restart()
            }
        }
    }

    // Left of the logo, the first button whose condition holds.
    Item {
        id: leftButtons

        readonly property bool backShown: header.shell !== null
                                          && ((header.pages.depth > 1 && header.pageName !== header.shell.dispensingObjectName)
                                              || header.shell.webAreaShown)
        readonly property bool directShown: !backShown && header.shell !== null && header.shell.configuration !== null
                                            && header.shell.hasSelectionMode(GuiManager.Direct)
                                            && guiManager.selectionMode === GuiManager.Category
                                            && header.pageName === header.shell.rootCategoriesObjectName
        readonly property QtObject dadd: header.shell ? header.shell.dadd : null
        readonly property bool doorShown: !backShown && !directShown && dadd !== null && dadd.enabled
                                          && ((!userSelectionManager.isProductSelected
                                               && (dadd.showOpenDoorButton
                                                   || (machine.cupSensorActive && machine.cupPresent)))
                                              || machine.isWaitingCupRemoval)

        x: 40
        y: 90
        width: logoArea.x - x - 10
        height: 120

        Item {
            objectName: "backButton"
            width: 200
            height: 93
            anchors.verticalCenter: parent.verticalCenter
            visible: leftButtons.backShown
            enabled: !(header.hasPayment && payment.isReservationActive) || header.shell.webAreaShown
            opacity: enabled ? 1 : 0.3

            Image {
                id: backArrow

                width: 80
                height: 93
                source: guiCustomization.leftArrowSource !== ""
                        ? guiCustomization.leftArrowSource : "qrc:/veltamiravelguipackage/images/back_arrow.png"
            }
            VMText {
                anchors.left: backArrow.right
                anchors.leftMargin: 10
                anchors.verticalCenter: backArrow.verticalCenter
                color: "white"
                font.pixelSize: 28
                font.bold: true
                text: qsTr("BACK") + tr.bind
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (header.shell.webAreaShown)
                        header.shell.hideWebArea()
                    else if (!header.pages.busy)
                        header.pages.popSafe()
                }
            }
        }

        Rectangle {
            objectName: "directSelectionButton"
            width: 200
            height: 75
            anchors.verticalCenter: parent.verticalCenter
            radius: height / 2
            color: directMouse.pressed ? "#5a5a5a" : "#1f1f1f"
            border.color: "#00ffe4"
            visible: leftButtons.directShown

            Column {
                anchors.centerIn: parent

                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.family: "Dancing Script"
                    font.pixelSize: 26
                    color: "#00ffe4"
                    text: qsTr("mode") + tr.bind
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    font.family: "Open Sans"
                    font.pixelSize: 16
                    font.bold: true
                    color: "white"
                    text: qsTr("DIRECT SELECTION") + tr.bind
                }
            }
            MouseArea {
                id: directMouse

                anchors.fill: parent
                onClicked: guiManager.selectionMode = GuiManager.Direct
            }
        }

        Item {
            objectName: "openDoorButton"
            width: parent.width
            height: 100
            anchors.verticalCenter: parent.verticalCenter
            visible: leftButtons.doorShown
            enabled: !(leftButtons.dadd !== null && leftButtons.dadd.doorErrorActive)
            opacity: enabled ? 1 : 0.5

            Image {
                id: doorIcon

                objectName: "openDoorIcon"
                width: 70
                height: 100
                source: leftButtons.dadd !== null && !leftButtons.dadd.isDoorClosed
                        ? "qrc:/veltamiravelguipackage/images/door_open.png"
                        : "qrc:/veltamiravelguipackage/images/door_closed.png"
            }
            VMText {
                objectName: "openDoorText"
                anchors.left: doorIcon.right
                anchors.leftMargin: 10
                anchors.right: parent.right
                anchors.verticalCenter: doorIcon.verticalCenter
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: 20
                font.bold: true
                color: leftButtons.dadd !== null && !leftButtons.dadd.isDoorClosed ? "lightblue" : "#00ffe4"
                text: qsTr("OPEN DOOR TO USE YOUR CUP") + tr.bind
            }
            MouseArea {
                anchors.fill: parent
                onClicked: {
                    if (leftButtons.dadd.isDoorClosed)
                        leftButtons.dadd.openDoorWithDynamicProfile()
                }
            }
        }
    }
}
