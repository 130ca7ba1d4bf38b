import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "Components"

// The tea brewer: on the basic tab its move to the service position (to unmount it) and the declaration of its
// manual cleaning, each asked first; on the advanced tab its rest position, stored with the flags and the profile
// it has. Save stores the settings and sends them to the actuator board.
InputOutputSettingsView {
    id: root

    readonly property bool teaBrewer: physicalMachine !== null && physicalMachine.hasTeaBrewer

    objectName: "teaBrewerSettings"
    action: MenuItem.ActionTeaBrewerSettings
    //: Mechanical component used for dispensing tea beverage
    title: qsTr("Tea Brewer") + tr.bind
    subtitle: qsTr("Tea Brewer settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_tea.png"
    saveDiscardVisible: contentItem !== null && contentItem.advancedTab === true
    extraCondition: teaBrewer
    extraRefusal: qsTr("No tea brewer unit present, enable it in physical layout menu") + tr.bind

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property var brewer: root.configuration ? root.configuration.teaBrewerSettings : null
            property int currentTab: 0
            readonly property bool advancedTab: currentTab === 1
            // What the shared confirmation asks: "move", "moving", "cleaned" or "cleanedAgain"; empty when nothing.
            property string question: ""
            readonly property var restPositions: [
                //: Tea Brewer rest position combobox low rest position
                qsTr("Position Low") + tr.bind,
                //: Tea Brewer rest position combobox high rest position
                qsTr("Position High") + tr.bind
            ]
            readonly property var profiles: [qsTr("Profile 1") + tr.bind, qsTr("Profile 2") + tr.bind]

            function init() {
                if (!brewer)
                    return
                var rest = brewer.restPosition
                restPosition.initialValue = restPositions[rest >= 0 && rest < restPositions.length ? rest : 0]
                antiSplash.initialValue = brewer.antiSplashFlag
                autoAdjust.initialValue = brewer.autoAdjustFlag
                var profileIndex = brewer.profileIndex()
                profile.initialValue = profiles[profileIndex === 1 ? 1 : 0]
                restPosition.reset()
                antiSplash.reset()
                autoAdjust.reset()
                profile.reset()
            }

            function saveAll() {
                brewer.restPosition = Math.max(0, restPosition.currentIndex)
                brewer.antiSplashFlag = antiSplash.checked
                brewer.autoAdjustFlag = autoAdjust.checked
                // The motion parameters change only for another profile chosen.
                if (profile.modified)
                    brewer.setProfileIndex(Math.max(0, profile.currentIndex))
                var saved = root.configuration.saveTeaBrewerSettings()
                if (root.erogationManager)
                    root.erogationManager.sendTeaBrewerParameters()
                root.saveToast(saved)
                init()
            }

            function ask(asked, title, text, confirmLabel) {
                question = asked
                globalConfirmDialog.title = title
                globalConfirmDialog.text = text
                globalConfirmDialog.confirmLabel = confirmLabel
                globalConfirmDialog.closeOnConfirm = false
                globalConfirmDialog.rejectedFunction = true
                globalConfirmDialog.target = page
                globalConfirmDialog.show()
            }

            function askMove() {
                //: ask the user to confirm if he wants to move the tea brewer to service position
                ask("move", qsTr("Movement confirmation") + tr.bind,
                    qsTr("Do you want to move tea brewer to service position") + " ?" + tr.bind,
                    qsTr("Move") + tr.bind)
                globalConfirmDialog.width = page.width * 0.8
            }

            function askCleaned() {
                //: Tea brewer was unmuonted and cleaned
                ask("cleaned", qsTr("Tea Brewer Mounted Cleaned") + tr.bind,
                    //: Ask to the user if he performed the manual clean operation
                    qsTr("Have you already removed all parts and washed them with detergent") + " ?" + tr.bind,
                    qsTr("Yes") + tr.bind)
            }

            function closeQuestion() {
                question = ""
                globalConfirmDialog.close()
            }

            function startMove() {
                if (typeof machine !== "undefined" && machine && machine.doorOpened) {
                    root.toast(qsTr("Please close the door before") + tr.bind)
                    closeQuestion()
                    return
                }
                question = "moving"
                globalConfirmDialog.title = qsTr("Performing movement...") + tr.bind
                globalConfirmDialog.text = qsTr("moving tea brewer...") + tr.bind
                globalConfirmDialog.showConfirmButton = false
                globalConfirmDialog.showCancelButton = false
                var manager = root.erogationManager
                manager.teaBrewerUnmountStates = ErogationManager.TeaBrewerUnmountStatesIdle
                manager.teaBrewerUnmount(ErogationManager.TeaBrewerUnmountStatusOk)
            }

            // The shared confirmation's answers.
            function confirmed() {
                if (question === "move") {
                    startMove()
                } else if (question === "cleaned") {
                    question = "cleanedAgain"
                    //: Ask to the user a double confirmation on manual deep clean of component
                    globalConfirmDialog.text = qsTr("Do you confirm to have already performed manual deep cleaning")
                                               + " ?" + tr.bind
                } else if (question === "cleanedAgain") {
                    closeQuestion()
                    machine.clearWarningTimer(CleaningSettings.RinsingTeaUmount)
                }
            }

            function rejected() {
                question = ""
            }

            function moveEnded(text) {
                if (question !== "moving")
                    return
                root.toast(text)
                closeQuestion()
            }

            objectName: "teaBrewerBody"
            modified: restPosition.modified || antiSplash.modified || autoAdjust.modified || profile.modified
            onPageShown: init()
            onPageCompleted: init()
            onPageHidden: {
                if (question !== "")
                    closeQuestion()
                else if (typeof globalConfirmDialog !== "undefined" && globalConfirmDialog.visible)
                    globalConfirmDialog.close()
            }
            onSave: {
                if (!brewer) {
                    root.saveToast(false)
                    return
                }
                saveAll()
            }
            onDiscard: {
                init()
                root.discardToast(true)
            }

            Connections {
                target: root.erogationManager

                function onTeaBrewerUnmountFailed() { page.moveEnded(qsTr("Failed") + tr.bind) }
                function onTeaBrewerUnmountOk() { page.moveEnded(qsTr("Success") + tr.bind) }
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                Row {
                    width: parent.width

                    ZTTab {
                        objectName: "basicTab"
                        width: parent.width / 2
                        //: Basic settings button in tea brewer settings
                        text: qsTr("Basic") + tr.bind
                        active: page.currentTab === 0
                        onClicked: page.currentTab = 0
                    }
                    ZTTab {
                        objectName: "advancedTab"
                        width: parent.width / 2
                        //: Advanced settings button in tea brewer settings
                        text: qsTr("Advanced") + tr.bind
                        active: page.currentTab === 1
                        onClicked: page.currentTab = 1
                    }
                }

                Column {
                    objectName: "basicSettings"
                    width: parent.width
                    spacing: root.vSpacing
                    visible: !page.advancedTab

                    TechnicalButtonRow {
                        objectName: "moveToService"
                        width: parent.width
                        //: Function to move the component to a position useful to unmount it
                        label: qsTr("Move Tea Brewer to service position") + tr.bind
                        description: qsTr("Start moving components in a position at which it coult be unmounted") + tr.bind
                        //: Move button in tea brewer settings
                        buttonText: qsTr("Move") + tr.bind
                        onClicked: page.askMove()
                    }
                    TechnicalButtonRow {
                        objectName: "removedAndCleaned"
                        width: parent.width
                        //: Tea brewer menu
                        label: qsTr("Tea Brewer has just been Removed & Cleaned") + tr.bind
                        description: qsTr("Reset Tea Brewer unmounted and cleaned counter") + tr.bind
                        //: Confirm button in tea brewer settings
                        buttonText: qsTr("Confirm") + tr.bind
                        onClicked: page.askCleaned()
                    }
                }

                Column {
                    objectName: "advancedSettings"
                    width: parent.width
                    spacing: root.vSpacing
                    visible: page.advancedTab

                    TechnicalComboBoxWithDialogRow {
                        id: restPosition

                        objectName: "restPosition"
                        width: parent.width
                        //: Label in menu,for combobox set position of tea brewer component when not used 
                        label: qsTr("Tea Brewer rest position") + tr.bind
                        description: qsTr("Tea Brewer rest position") + tr.bind
                        dialogTitle: qsTr("Tea Brewer rest position") + tr.bind
                        dialog: typeof globalStringListDialog !== "undefined" ? globalStringListDialog : null
                        model: page.restPositions
                    }
                    TechnicalCheckBoxRow {
                        id: antiSplash

                        objectName: "antiSplash"
                        width: parent.width
                        visible: false
                    }
                    TechnicalCheckBoxRow {
                        id: autoAdjust

                        objectName: "autoAdjust"
                        width: parent.width
                        visible: false
                    }
                    TechnicalComboBoxWithDialogRow {
                        id: profile

                        objectName: "profile"
                        width: parent.width
                        visible: false
                        model: page.profiles
                    }
                }
            }
        }
    }
}
