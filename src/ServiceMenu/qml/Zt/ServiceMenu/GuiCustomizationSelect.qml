import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "Components"

// Chooses, deletes and duplicates the customisation files: a list of fileModel with an arrow at currentFile; a
// touched row is applied, deleted or duplicated through the page's operations. The web-UI pages are this page over
// their own lists, without a duplicate operation.
ConfigurationView {
    id: root

    readonly property var customization: typeof guiCustomization !== "undefined" ? guiCustomization : null
    property var fileModel: customization ? customization.customizationFiles : []
    property string currentFile: customization ? customization.customizationFileName : ""
    property var selectAction: function(index) { return root.customization.selectCustomization(index) }
    property var deleteAction: function(index) { return root.customization.deleteCustomization(index) }
    // Null where files are not duplicated.
    property var duplicateAction: function(file, name) { root.customization.duplicateCustomizationFile(file, name) }
    property string descriptionText: qsTr("Customization file contains a set of font size and color, logo and background")
                                     + tr.bind
    readonly property bool tamber: typeof gGuiEnv !== "undefined" && gGuiEnv !== null && gGuiEnv.isTamber()
    readonly property QtObject orbix: typeof Orbix !== "undefined" && Orbix ? Orbix : null
    readonly property QtObject nimbex: typeof Nimbex !== "undefined" && Nimbex ? Nimbex : null

    objectName: "guiCustomizationSelect"
    action: MenuItem.ActionSelectGuiCustos
    title: qsTr("Select") + tr.bind
    subtitle: qsTr("Choose a new customization template") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_gui.png"
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: page

            property int selectedIndex: -1
            readonly property string selectedFile: selectedIndex >= 0 && selectedIndex < root.fileModel.length
                                                   ? String(root.fileModel[selectedIndex]) : ""
            readonly property bool otherSelected: selectedFile !== "" && selectedFile !== root.currentFile

            function baseName(file) {
                var dot = file.lastIndexOf(".")
                return dot > 0 ? file.substring(0, dot) : file
            }

            function apply() {
                if (!otherSelected)
                    return
                root.selectAction(selectedIndex)
                selectedIndex = -1
            }

            function askDelete() {
                if (!otherSelected)
                    return
                globalConfirmDialog.title = qsTr("Delete Customization File") + tr.bind
                globalConfirmDialog.text = qsTr("Caution, you are going to delete the GUI customization file. The operation can't be undone. Do you want to confirm?")
                                           + tr.bind
                globalConfirmDialog.target = deleteQuestion
                globalConfirmDialog.show()
            }

            function duplicate() {
                if (selectedFile === "" || !root.duplicateAction)
                    return
                if (root.customization.isGuiCustomizationFilesLimitReached()) {
                    guiManager.displayToast(qsTr("Limit reached: it is not possible to duplicate the GUI customization file, you have to delete one before")
                                            + tr.bind)
                    return
                }
                nameField.file = selectedFile
                nameField.text = baseName(selectedFile)
                globalKeyboard.title = qsTr("Choose the file name") + tr.bind
                globalKeyboard.text = nameField.text
                globalKeyboard.target = nameField
                globalKeyboard.show()
            }

            function askFactoryReset() {
                globalConfirmDialog.title = qsTr("Restore customization to factory state") + tr.bind
                globalConfirmDialog.text = qsTr("You're going to restore gui customizations to factory state. Do you want to confirm?")
                                           + tr.bind
                globalConfirmDialog.target = factoryQuestion
                globalConfirmDialog.show()
            }

            function uncompressed(succeeded, message, service) {
                if (succeeded)
                    guiManager.displayToast(message + qsTr(" - customization file downloaded from ") + service + tr.bind)
            }

            onPageShown: selectedIndex = -1
            onPageHidden: selectedIndex = -1

            QtObject {
                id: deleteQuestion

                function confirmed() {
                    var deleted = root.deleteAction(page.selectedIndex)
                    page.selectedIndex = -1
                    guiManager.displayToast(deleted ? qsTr("Deleted") + tr.bind : qsTr("Failed to Delete") + tr.bind)
                }
            }

            QtObject {
                id: factoryQuestion

                function confirmed() {
                    root.customization.webuiFactoryReset()
                    guiManager.displayToast(qsTr("Gui customization restored to factory") + tr.bind)
                }
            }

            QtObject {
                id: nameField

                property string text: ""
                property string file: ""

                function keyboardEnter() {
                    var name = text.trim()
                    if (name === "") {
                        guiManager.displayToast(qsTr("Invalid name") + tr.bind)
                        return
                    }
                    root.duplicateAction(file, name)
                    page.selectedIndex = -1
                }
            }

            Connections {
                target: root.orbix
                enabled: page.visible && root.orbix !== null && root.orbix.active
                ignoreUnknownSignals: true
                function onUiUpdateUncompressFinished(succeeded, message) {
                    page.uncompressed(succeeded, message, "Orbix")
                }
            }

            Connections {
                target: root.nimbex
                enabled: page.visible && root.nimbex !== null && (root.orbix === null || !root.orbix.active)
                         && root.nimbex.enabled
                ignoreUnknownSignals: true
                function onUiUpdateUncompressFinished(succeeded, message) {
                    page.uncompressed(succeeded, message, "Nimbex Hub")
                }
            }

            Column {
                width: parent.width
                spacing: 10
                topPadding: 10

                Text {
                    objectName: "selectDescription"
                    width: parent.width - 40
                    anchors.horizontalCenter: parent.horizontalCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 24
                    text: root.descriptionText
                }
                Repeater {
                    model: root.fileModel

                    Rectangle {
                        readonly property bool current: String(modelData) === root.currentFile

                        objectName: "customizationFile" + index
                        width: parent.width - 40
                        height: 70
                        anchors.horizontalCenter: parent.horizontalCenter
                        color: index === page.selectedIndex ? "#cfe0f5" : (index % 2 ? "#f4f4f4" : "white")
                        border.color: "#C0C0C0"

                        Text {
                            objectName: "currentArrow"
                            anchors.left: parent.left
                            anchors.leftMargin: 15
                            anchors.verticalCenter: parent.verticalCenter
                            visible: parent.current
                            font.pixelSize: 30
                            text: "\u25B6"
                        }
                        Text {
                            anchors.left: parent.left
                            anchors.leftMargin: 60
                            anchors.verticalCenter: parent.verticalCenter
                            font.pixelSize: 26
                            font.bold: parent.current
                            text: String(modelData)
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: page.selectedIndex = index
                        }
                    }
                }
                Flow {
                    x: 20
                    width: parent.width - 40
                    spacing: 20
                    topPadding: 10

                    TechnicalButton {
                        objectName: "selectApply"
                        width: 260
                        height: 70
                        text: qsTr("Apply") + tr.bind
                        enabled: page.otherSelected
                        onClicked: page.apply()
                    }
                    TechnicalButton {
                        objectName: "selectDelete"
                        width: 260
                        height: 70
                        text: qsTr("Delete") + tr.bind
                        enabled: page.otherSelected
                        onClicked: page.askDelete()
                    }
                    TechnicalButton {
                        objectName: "selectDuplicate"
                        width: 300
                        height: 70
                        visible: !!root.duplicateAction
                        text: qsTr("Duplicate") + tr.bind
                        enabled: page.selectedFile !== ""
                        onClicked: page.duplicate()
                    }
                    TechnicalButton {
                        objectName: "selectFactoryReset"
                        width: 460
                        height: 70
                        visible: root.tamber
                        text: qsTr("Restore to factory") + tr.bind
                        onClicked: page.askFactoryReset()
                    }
                }
            }
        }
    }
}
