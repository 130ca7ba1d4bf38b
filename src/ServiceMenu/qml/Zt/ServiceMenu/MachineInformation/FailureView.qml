import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "../Components"

// The machine's active failures with their reset, the multi-cup reset and, for a touched failure, its
// troubleshooting hints one at a time.
BaseView {
    id: page

    // How long the multi-cup reset's dialog stays before it closes with the result.
    property int multicupResultDelay: 1000

    action: MenuItem.ActionActiveFailure
    title: qsTr("Current Status") + tr.bind
    subtitle: qsTr("Active Failures") + tr.bind
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: body

            readonly property var hub: typeof machine !== "undefined" ? machine : null
            readonly property var failures: hub ? hub.activeFailuresList : []
            readonly property var shownFailures: {
                var shown = []
                for (var i = 0; i < failures.length; ++i) {
                    if (failures[i] && !failures[i].isHidden)
                        shown.push(failures[i])
                }
                return shown
            }
            readonly property var physicalMachine: typeof configurationManager !== "undefined" && configurationManager
                                                   && configurationManager.hasConfiguration
                                                   ? configurationManager.configuration.physicalMachine : null
            readonly property var multicupManager: hub ? hub.multicupManager : null
            readonly property bool moduleResetRunning: multicupManager ? multicupManager.moduleFailureResetRunning
                                                                       : false
            readonly property bool multicupResetVisible: physicalMachine !== null && physicalMachine.hasMulticup
                                                         && hub !== null && hub.isAnyMulticupFailureActive
            // The failure whose troubleshooting is shown; null shows the list.
            property var selectedFailure: null
            readonly property var hints: selectedFailure ? selectedFailure.troubleshootingList : []
            property int hintIndex: 0
            // The stirrer-sugar recovery's wait holds the shared dialog.
            property bool stirrerSugarWaiting: false
            // The multi-cup reset's outcome, shown when its dialog closes.
            property bool multicupResetResult: false

            function failureTime(failure) {
                return Qt.formatDateTime(failure.lastFailureTime, "dd/MM/yy hh:mm")
            }

            function resetFailures() {
                var result = hub.resetAllFailures()
                if (result === Machine.ShowFailed)
                    guiManager.displayToast(
                        qsTr("One or more failures cannot be reset, and have to be fixed manually") + tr.bind)
                else if (result === Machine.ShowSuccess)
                    guiManager.displayToast(qsTr("Reset successful") + tr.bind)
            }

            function showMulticupDialog() {
                multicupDialog.text = moduleResetRunning
                        ? qsTr("Automatic multicup module failure reset in progress...") + tr.bind
                        : qsTr("Multicup failures reset in progress...") + tr.bind
                multicupDialog.show()
            }

            function resetMulticupFailures() {
                showMulticupDialog()
                // The manager's own module reset gives the result when it ends.
                if (moduleResetRunning)
                    return
                multicupResetTimer.stop()
                Qt.callLater(body.runMulticupReset)
            }

            // After the dialog had its turn: the reset waits for the board's answer.
            function runMulticupReset() {
                multicupResetResult = hub.resetMulticupFailures()
                multicupResetTimer.restart()
            }

            function closeMulticupDialog() {
                multicupDialog.close()
                guiManager.displayToast(multicupResetResult
                                        ? qsTr("Multicup failures were reseted successfully") + tr.bind
                                        : qsTr("Failed to reset multicup failures.") + tr.bind)
            }

            function openTroubleshooting(failure) {
                hintIndex = 0
                selectedFailure = failure
            }

            function closeTroubleshooting() {
                selectedFailure = null
                hintIndex = 0
            }

            function nextHint() {
                if (hintIndex < hints.length - 1)
                    ++hintIndex
            }

            function previousHint() {
                if (hintIndex > 0)
                    --hintIndex
            }

            // A finished drag: longer than a quarter of the width (or height) moves to the next entry leftwards
            // (upwards), to the previous one rightwards (downwards).
            function swiped(dx, dy, width, height) {
                if (Math.abs(dx) >= Math.abs(dy)) {
                    if (Math.abs(dx) > width / 4)
                        dx < 0 ? nextHint() : previousHint()
                } else if (Math.abs(dy) > height / 4) {
                    dy < 0 ? nextHint() : previousHint()
                }
            }

            height: page.height > 0 ? page.height : implicitHeight

            // A failure that went away leaves its troubleshooting.
            onFailuresChanged: {
                if (!selectedFailure)
                    return
                for (var i = 0; i < failures.length; ++i) {
                    if (failures[i] === selectedFailure)
                        return
                }
                closeTroubleshooting()
            }
            onPageHidden: closeTroubleshooting()
            onModuleResetRunningChanged: {
                if (moduleResetRunning && page.visible) {
                    showMulticupDialog()
                } else if (!moduleResetRunning && multicupDialog.visible) {
                    multicupResetResult = hub !== null && !hub.isAnyMulticupFailureActive
                    multicupResetTimer.restart()
                }
            }
            onPageDestruction: {
                if (stirrerSugarWaiting && typeof globalConfirmDialog !== "undefined")
                    globalConfirmDialog.close()
            }

            Connections {
                target: body.hub
                ignoreUnknownSignals: true

                // The wait started from this page (another page's own test keeps its dialogs).
                function onStartStirrerSugarWaitStatusChanged() {
                    if (!page.visible || typeof globalConfirmDialog === "undefined")
                        return
                    globalConfirmDialog.title = qsTr("StirrerSugar Error Recovery") + tr.bind
                    globalConfirmDialog.text = qsTr("Please Wait for failure recovery procedure...") + tr.bind
                    globalConfirmDialog.showConfirmButton = false
                    globalConfirmDialog.showCancelButton = false
                    globalConfirmDialog.show()
                    body.stirrerSugarWaiting = true
                }

                function onStirrerSugarAnswered(answer) {
                    if (!body.stirrerSugarWaiting)
                        return
                    body.stirrerSugarWaiting = false
                    if (typeof globalConfirmDialog !== "undefined")
                        globalConfirmDialog.close()
                }
            }

            Timer {
                id: multicupResetTimer

                interval: page.multicupResultDelay
                onTriggered: body.closeMulticupDialog()
            }

            ZTMessageDialog {
                id: multicupDialog

                objectName: "multicupResetDialog"
                // Over the whole window, out of the body's layout.
                parent: typeof mainWindow !== "undefined" && mainWindow ? mainWindow : body
                z: 1000
                title: qsTr("Reset Multicup Failures") + tr.bind
            }

            // The list of active failures.
            Column {
                id: failureList

                objectName: "failureList"
                width: parent.width
                spacing: 10
                visible: body.selectedFailure === null

                Text {
                    objectName: "noFailures"
                    width: parent.width
                    visible: body.shownFailures.length === 0
                    text: qsTr("No Failures") + tr.bind
                    horizontalAlignment: Text.AlignHCenter
                    color: techStyle.darkColor1
                    font.pixelSize: techStyle.body1FontPixelSize
                }

                Repeater {
                    model: body.shownFailures

                    Rectangle {
                        objectName: "failureRow" + index
                        width: failureList.width
                        height: Math.max(70, failureName.implicitHeight + 20)
                        color: rowArea.pressed ? techStyle.lightColor2 : "transparent"
                        border.color: techStyle.lightColor2
                        radius: 6

                        // The information mark: red for a blocking failure.
                        Rectangle {
                            id: infoIcon

                            objectName: "failureIcon"
                            readonly property bool blocking: modelData.isBlocking

                            anchors.left: parent.left
                            anchors.leftMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            width: 46
                            height: 46
                            radius: 23
                            color: blocking ? "#e53935" : techStyle.darkColor3

                            Text {
                                anchors.centerIn: parent
                                text: "i"
                                color: "white"
                                font.bold: true
                                font.pixelSize: 32
                            }
                        }

                        Text {
                            id: failureName

                            objectName: "failureName"
                            anchors.left: infoIcon.right
                            anchors.leftMargin: 15
                            anchors.right: failureTime.left
                            anchors.rightMargin: 15
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.translatedName + tr.bind
                            color: techStyle.darkColor1
                            font.pixelSize: techStyle.body1FontPixelSize
                            wrapMode: Text.Wrap
                        }

                        Text {
                            id: failureTime

                            objectName: "failureTime"
                            anchors.right: parent.right
                            anchors.rightMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: body.failureTime(modelData)
                            color: techStyle.darkColor1
                            font.pixelSize: techStyle.body1FontPixelSize
                        }

                        MouseArea {
                            id: rowArea

                            anchors.fill: parent
                            onClicked: body.openTroubleshooting(modelData)
                        }
                    }
                }

                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 40

                    TechnicalButton {
                        objectName: "resetFailuresButton"
                        width: 400
                        visible: body.shownFailures.length > 0
                        text: qsTr("Reset Failures") + tr.bind
                        onClicked: body.resetFailures()
                    }

                    TechnicalButton {
                        objectName: "resetMulticupButton"
                        width: 400
                        visible: body.multicupResetVisible
                        text: qsTr("Reset Multicup Failures") + tr.bind
                        onClicked: body.resetMulticupFailures()
                    }
                }
            }

            // The troubleshooting of the touched failure.
            Item {
                id: troubleshooting

                objectName: "troubleshooting"
                width: parent.width
                height: Math.max(600, body.height - 20)
                visible: body.selectedFailure !== null

                Rectangle {
                    id: titleLine

                    objectName: "troubleshootingTitle"
                    width: parent.width
                    height: 70
                    color: techStyle.lightColor2
                    radius: 6

                    Text {
                        anchors.fill: parent
                        anchors.margins: 10
                        verticalAlignment: Text.AlignVCenter
                        text: body.selectedFailure
                              ? body.selectedFailure.translatedName + tr.bind + "  "
                                + body.failureTime(body.selectedFailure) : ""
                        color: techStyle.darkColor1
                        font.pixelSize: techStyle.body1FontPixelSize
                        elide: Text.ElideRight
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: body.closeTroubleshooting()
                    }
                }

                Text {
                    objectName: "noTroubleshooting"
                    anchors.top: titleLine.bottom
                    anchors.topMargin: 30
                    width: parent.width
                    visible: body.hints.length === 0
                    text: qsTr("No troubleShooting present") + tr.bind
                    horizontalAlignment: Text.AlignHCenter
                    color: techStyle.darkColor1
                    font.pixelSize: techStyle.body1FontPixelSize
                }

                Item {
                    id: hintArea

                    objectName: "hintArea"
                    readonly property var hint: body.hints.length > 0 && body.hintIndex < body.hints.length
                                                ? body.hints[body.hintIndex] : null

                    anchors.top: titleLine.bottom
                    anchors.topMargin: 10
                    anchors.bottom: parent.bottom
                    width: parent.width
                    visible: hint !== null

                    MouseArea {
                        id: swipeArea

                        property point start

                        objectName: "hintSwipeArea"
                        anchors.fill: parent
                        onPressed: start = Qt.point(mouse.x, mouse.y)
                        onReleased: body.swiped(mouse.x - start.x, mouse.y - start.y, width, height)
                    }

                    Text {
                        id: hintName

                        objectName: "hintName"
                        width: parent.width
                        text: hintArea.hint ? hintArea.hint.name : ""
                        horizontalAlignment: Text.AlignHCenter
                        color: techStyle.darkColor1
                        font.pixelSize: techStyle.title3FontPixelSize
                        font.bold: true
                        wrapMode: Text.Wrap
                    }

                    Text {
                        id: hintDescription

                        objectName: "hintDescription"
                        anchors.top: hintName.bottom
                        anchors.topMargin: 10
                        width: parent.width
                        text: hintArea.hint ? hintArea.hint.description : ""
                        horizontalAlignment: Text.AlignHCenter
                        color: techStyle.darkColor1
                        font.pixelSize: techStyle.body1FontPixelSize
                        wrapMode: Text.Wrap
                    }

                    AnimatedImage {
                        objectName: "hintAnimation"
                        anchors.top: hintDescription.bottom
                        anchors.topMargin: 20
                        anchors.bottom: arrows.top
                        anchors.bottomMargin: 20
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: parent.width - 200
                        fillMode: Image.PreserveAspectFit
                        source: hintArea.hint ? hintArea.hint.sourceAnimation : ""
                    }

                    Row {
                        id: arrows

                        anchors.bottom: parent.bottom
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 200

                        TechnicalButton {
                            objectName: "previousHint"
                            width: 150
                            enabled: body.hintIndex > 0
                            text: "<"
                            onClicked: body.previousHint()
                        }

                        TechnicalButton {
                            objectName: "nextHint"
                            width: 150
                            enabled: body.hintIndex < body.hints.length - 1
                            text: ">"
                            onClicked: body.nextHint()
                        }
                    }
                }
            }
        }
    }
}
