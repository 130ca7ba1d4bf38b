import QtQuick 2.15
import com.zt.controls 1.0

// First page of the first-use set-up: language, machine name, serial and asset numbers.
Item {
    id: stepCommon

    signal next

    readonly property QtObject layout: window.appLayout
    readonly property real fontFactor: layout ? layout.firstUseFontFactor : 1
    readonly property QtObject initModule: guiManager.initLoadingModule.initModule
    property alias languageListVisible: languageList.visible

    function load() {
        initModule.loadMachineInformation()
        nameField.text = initModule.machineName
        serialField.text = initModule.machineSerialNumber
        assetField.text = initModule.machineAssetNumber
        languageList.visible = false
    }

    // The list closes first: the language change rebuilds it.
    function chooseLanguage(language) {
        languageList.visible = false
        guiManager.setCurrentLanguage(language)
    }

    function confirm() {
        if (serialField.text.length !== 8) {
            guiManager.displayToast(qsTr("Serial number should be 8 digits") + tr.bind)
            return
        }
        globalPleaseWaitDialog.show()
        writeTimer.restart()
    }

    onVisibleChanged: {
        if (visible)
            load()
    }
    Component.onCompleted: {
        if (visible)
            load()
    }

    Timer {
        id: writeTimer

        interval: 10
        onTriggered: {
            stepCommon.initModule.machineName = nameField.text
            stepCommon.initModule.machineSerialNumber = serialField.text
            stepCommon.initModule.machineAssetNumber = assetField.text
            globalPleaseWaitDialog.close()
            stepCommon.next()
        }
    }

    Column {
        anchors.centerIn: parent
        width: stepCommon.layout ? stepCommon.layout.firstUseGroupLayoutWidth : 700
        spacing: stepCommon.layout ? stepCommon.layout.firstUseCommonSpacing : 22

        Text {
            width: parent.width
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: "white"
            font.pixelSize: 28 * stepCommon.fontFactor
            text: qsTr("It's your first time on this machine, please fill these informations to configure the machine")
                  + tr.bind
        }

        Item {
            width: parent.width
            height: 80 * stepCommon.fontFactor

            Image {
                id: currentFlag

                objectName: "currentLanguageFlag"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height
                width: height * 1.5
                fillMode: Image.PreserveAspectFit
                source: guiManager.currentLanguage ? guiManager.currentLanguage.sourceImg : ""

                MouseArea {
                    objectName: "currentLanguageArea"
                    anchors.fill: parent
                    onClicked: languageList.visible = !languageList.visible
                }
            }

            ListView {
                id: languageList

                objectName: "languageList"
                visible: false
                anchors.right: currentFlag.left
                anchors.rightMargin: 20
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - currentFlag.width - 20
                height: parent.height
                orientation: ListView.Horizontal
                layoutDirection: Qt.RightToLeft
                spacing: 10
                clip: true
                model: {
                    var others = []
                    var all = guiManager.languages
                    for (var i = 0; i < all.length; ++i) {
                        if (all[i] !== guiManager.currentLanguage)
                            others.push(all[i])
                    }
                    return others
                }

                delegate: Image {
                    objectName: "language_" + modelData.name
                    height: languageList.height
                    width: height * 1.5
                    fillMode: Image.PreserveAspectFit
                    source: modelData.sourceImg

                    MouseArea {
                        anchors.fill: parent
                        onClicked: stepCommon.chooseLanguage(modelData)
                    }
                }
            }
        }

        FirstUseSetupField {
            id: nameField

            objectName: "machineNameField"
            width: parent.width
            fontFactor: stepCommon.fontFactor
            label: qsTr("Machine Name") + tr.bind
            keyboardTitle: qsTr("New machine Name") + tr.bind
            maximumLength: machine ? machine.maxMachineNameLenght : 32
        }

        FirstUseSetupField {
            id: serialField

            objectName: "machineSerialNumberField"
            width: parent.width
            fontFactor: stepCommon.fontFactor
            label: qsTr("Machine serial number") + tr.bind
            keyboardTitle: qsTr("New Machine serial number") + tr.bind
            digitsOnly: true
            maximumLength: 8
            editable: machine ? machine.machineSerialNumber === "" : true
        }

        FirstUseSetupField {
            id: assetField

            objectName: "machineAssetNumberField"
            width: parent.width
            fontFactor: stepCommon.fontFactor
            label: qsTr("Machine asset number") + tr.bind
            keyboardTitle: qsTr("New Machine asset number") + tr.bind
        }

        ZTButton {
            objectName: "firstUseNextButton"
            anchors.right: parent.right
            text: qsTr("Next") + tr.bind
            onClicked: stepCommon.confirm()
        }
    }
}
