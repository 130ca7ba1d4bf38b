import QtQuick 2.15
import com.zt.controls 1.0

// The machine cannot serve: who to call, the blocking failures, a hint the user may follow and the reset.
MachineStateDialog {
    id: root

    readonly property QtObject settings: configurationManager.hasConfiguration
        ? configurationManager.configuration.generalSettings : null
    readonly property bool userCanReset: machine.failuresCanResetByUser
    readonly property bool showNumber: contactLineShown("showNumberOnAllBlocking", "showNumberOnBlocking")
    readonly property bool showTechName: contactLineShown("showTechNameOnAllBlocking", "showTechNameOnBlocking")
    readonly property bool showSocietyName: contactLineShown("showSocietyNameOnAllBlocking",
                                                             "showSocietyNameOnBlocking")
    readonly property bool showSocietyAddress: contactLineShown("showSocietyAddressOnAllBlocking",
                                                                "showSocietyAddressOnBlocking")
    readonly property bool showTrouble: userCanReset && machine.troubleForUser !== null
        && (machine.troubleForUser.description !== "" || machine.troubleForUser.sourceAnimation !== "")

    // A contact line shows on every blocking state, or on blocking failures the user cannot reset.
    function contactLineShown(allBlockingSwitch, blockingSwitch) {
        if (!settings)
            return false
        return settings[allBlockingSwitch] || (!userCanReset && settings[blockingSwitch])
    }

    content: Component {
        Item {
            Flickable {
                anchors.fill: parent
                anchors.margins: 20
                anchors.bottomMargin: 100
                contentHeight: lines.height
                clip: true

                Column {
                    id: lines

                    width: parent.width
                    spacing: 10

                    Text {
                        objectName: "outOfServiceTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.pixelSize: root.titleTextSize
                        font.bold: true
                        color: root.textColor
                        text: qsTr("Machine out of service") + tr.bind
                    }

                    Text {
                        objectName: "contactSupportText"
                        visible: !root.userCanReset
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.pixelSize: root.bodyTextSize
                        color: root.textColor
                        text: qsTr("Please contact technical support") + tr.bind
                    }

                    Text {
                        objectName: "callForAssistanceText"
                        visible: root.showNumber
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: root.bodyTextSize
                        color: root.textColor
                        text: qsTr("Call for assistance") + tr.bind + ": "
                    }

                    Text {
                        objectName: "technicianNameText"
                        visible: root.showTechName
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: root.bodyTextSize
                        color: root.textColor
                        text: root.settings ? root.settings.technicianName : ""
                    }

                    Text {
                        objectName: "societyNameText"
                        visible: root.showSocietyName
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: root.bodyTextSize
                        color: root.textColor
                        text: root.settings ? root.settings.societyName : ""
                    }

                    Text {
                        objectName: "societyAddressText"
                        visible: root.showSocietyAddress
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.pixelSize: root.bodyTextSize
                        color: root.textColor
                        text: root.settings ? root.settings.societyAddress : ""
                    }

                    Text {
                        objectName: "serviceNumberText"
                        visible: root.showNumber
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: root.bodyTextSize
                        color: root.textColor
                        text: root.settings ? root.settings.serviceNumber : ""
                    }

                    Text {
                        objectName: "blockingFailureListTitle"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: root.bodyTextSize
                        font.bold: true
                        color: root.textColor
                        text: qsTr("Blocking failure list:") + tr.bind
                    }

                    Repeater {
                        objectName: "blockingFailureList"
                        model: machine.activeFailuresList

                        FailureLine {
                            objectName: "blockingFailure"
                            visible: modelData.isBlocking && !modelData.isHidden
                            height: visible ? implicitHeight : 0
                            width: lines.width
                            font.pixelSize: root.bodyTextSize
                            color: "red"
                            text: modelData.translatedName + tr.bind
                        }
                    }

                    AnimatedImage {
                        objectName: "troubleAnimation"
                        visible: root.showTrouble && source != ""
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(parent.width, 400)
                        height: visible ? 250 : 0
                        fillMode: Image.PreserveAspectFit
                        source: root.showTrouble ? machine.troubleForUser.sourceAnimation : ""
                        playing: visible
                    }

                    Text {
                        objectName: "troubleDescription"
                        visible: root.showTrouble
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.pixelSize: root.bodyTextSize
                        color: root.textColor
                        text: root.showTrouble ? qsTranslate("Machine", machine.troubleForUser.description) + tr.bind
                                               : ""
                    }
                }
            }

            ZTButton {
                objectName: "resetButton"
                visible: machine.showResetFailureForUser
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: parent.width / 2
                text: qsTr("Reset") + tr.bind
                onClicked: machine.resetFailureByUser()
            }

            EnterTechnicalUiButton {}
        }
    }
}
