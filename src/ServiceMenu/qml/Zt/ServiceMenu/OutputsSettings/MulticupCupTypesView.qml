import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../Components"
import "../BeveragesEditor/EditorComponents"

// The multicup's cup types: each type's name and gripper position edited in its row and stored by Save, a type
// no column holds deleted after a question, a new type created in a dialog.
MulticupView {
    id: root

    objectName: "multicupCupTypesView"
    action: MenuItem.ActionMulticupCupTypesView
    //: Menu for setting up cup types for MultiCup feature
    title: qsTr("Cup Types Multi Cup") + tr.bind

    content: TechnicalPageContent {
        id: page

        readonly property var manager: root.manager
        readonly property var cupTypes: manager ? manager.cupTypes : []
        readonly property bool catcherDisabled: manager !== null && manager.cupCatcherDisabled
        readonly property int minPosition: manager ? manager.getMinGripperPosition() - 1 : 0
        readonly property int maxPosition: manager ? manager.getMaxGripperPosition() : 0
        // The row whose removal the shared confirmation asks.
        property int removedIndex: -1

        function rowAt(index) {
            return cupRows.itemAt(index)
        }

        function anyRowModified() {
            for (var i = 0; i < cupRows.count; ++i) {
                var row = rowAt(i)
                if (row && (row.nameField.modified || row.positionPicker.modified))
                    return true
            }
            return false
        }

        function askRemoval(index) {
            var cup = cupTypes[index]
            if (manager.isCupTypeUsed(cup.id)) {
                guiManager.displayToast(qsTr("Unable to delete, type in use") + tr.bind)
                return
            }
            removedIndex = index
            globalConfirmDialog.title = qsTr("Remove cup type") + tr.bind
            globalConfirmDialog.text = qsTr("Do You really want to remove this cup type (%1)?").arg(cup.name) + tr.bind
            globalConfirmDialog.target = page
            globalConfirmDialog.show()
        }

        // The shared confirmation's answers.
        function confirmed() {
            var index = removedIndex
            removedIndex = -1
            if (index < 0 || !manager)
                return
            // A refused deletion leaves the type in the list.
            if (!manager.removeCupType(index))
                guiManager.serviceMenuModule.displaySaveToast(false)
        }

        function rejected() {
            removedIndex = -1
        }

        function isNameFree(name) {
            return name !== "" && manager !== null && !manager.isCupNameDuplicate(name)
        }

        modified: cupRows.count > 0 && anyRowModified()

        onDiscard: {
            for (var i = 0; i < cupRows.count; ++i) {
                var row = rowAt(i)
                if (row) {
                    row.nameField.reset()
                    row.positionPicker.reset()
                }
            }
        }
        onSave: {
            if (!manager)
                return
            for (var i = 0; i < cupRows.count; ++i) {
                var row = rowAt(i)
                if (!row || !(row.nameField.modified || row.positionPicker.modified))
                    continue
                var cup = cupTypes[i]
                var name = row.nameField.text.trim()
                if (name === "") {
                    //: Error displayed when trying to save cup with empty name string
                    guiManager.displayToast(qsTr("You can't save cup with an empty name") + tr.bind)
                    continue
                }
                if (name !== cup.name && manager.isCupNameDuplicate(name)) {
                    //: Error displayed when trying to save cup with not unique name string
                    guiManager.displayToast(
                        qsTr("Cup with name \"%1\" already exists. Please provide new unique name.").arg(name) + tr.bind)
                    continue
                }
                var previous = [cup.name, cup.gripperPosition]
                cup.name = name
                cup.gripperPosition = Math.round(row.positionPicker.value)
                if (!manager.saveCupType(i)) {
                    // The type keeps what is stored, the fields the edit.
                    cup.name = previous[0]
                    cup.gripperPosition = previous[1]
                    guiManager.serviceMenuModule.displaySaveToast(false)
                    continue
                }
                // The fields' initial values follow the type.
                row.nameField.reset()
                row.positionPicker.reset()
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            ListViewHeader {
                objectName: "cupTypesHeader"
                width: parent.width
                text: qsTr("New cup type") + tr.bind
                searchVisible: false
                onNewButtonClicked: newTypeDialog.show()
            }

            Repeater {
                id: cupRows

                model: page.cupTypes

                Item {
                    readonly property alias nameField: nameField
                    readonly property alias positionPicker: positionPicker
                    readonly property bool editable: !modelData.isReadOnly && !page.catcherDisabled

                    objectName: "cupType" + index
                    width: parent.width
                    height: 80

                    TechnicalTextField {
                        id: nameField

                        objectName: "cupTypeName"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * 0.4
                        height: 60
                        initialValue: modelData.name
                        keyboardTitle: qsTr("Name: ") + tr.bind
                        enabled: parent.editable
                    }
                    ZTPickerWithKeypad {
                        id: positionPicker

                        objectName: "cupTypePosition"
                        anchors.left: nameField.right
                        anchors.leftMargin: 10
                        anchors.right: deleteButton.left
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        height: 60
                        min: page.minPosition
                        max: page.maxPosition
                        initialValue: modelData.gripperPosition
                        keypadTitle: qsTr("Gipper position: ") + tr.bind
                        enabled: parent.editable
                    }
                    ZTActionBarButton {
                        id: deleteButton

                        objectName: "cupTypeDelete"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        iconSource: "qrc:/com/zt/beverageseditor/gfx/deleteBlueIcon.png"
                        enabled: parent.editable
                        onClicked: page.askRemoval(index)
                    }
                }
            }
        }

        ZTDialogBase {
            id: newTypeDialog

            objectName: "newCupTypeDialog"
            parent: page.Window.window ? page.Window.window.contentItem : page
            //: Title of dialog for creating a new cup type
            title: qsTr("Create new cup type") + tr.bind
            height: 380
            onClosed: {
                newName.text = ""
                newPosition.value = 0
            }

            Column {
                anchors.fill: parent
                spacing: 15

                Item {
                    width: parent.width
                    height: 60

                    Text {
                        id: nameLabel

                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * 0.4
                        font.pixelSize: 24
                        //: Label of field for entering cupe type name
                        text: qsTr("Name: ") + tr.bind
                    }
                    TechnicalTextField {
                        id: newName

                        objectName: "newCupTypeName"
                        anchors.left: nameLabel.right
                        anchors.right: parent.right
                        height: 60
                        keyboardTitle: nameLabel.text
                    }
                }
                Item {
                    width: parent.width
                    height: 60

                    Text {
                        id: positionLabel

                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width * 0.4
                        font.pixelSize: 24
                        //: Label of field for entering cup's gripper position
                        text: qsTr("Gipper position: ") + tr.bind
                    }
                    ZTPickerWithKeypad {
                        id: newPosition

                        objectName: "newCupTypePosition"
                        anchors.left: positionLabel.right
                        anchors.right: parent.right
                        height: 60
                        min: page.minPosition
                        max: page.maxPosition
                        keypadTitle: positionLabel.text
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 20

                    TechnicalButton {
                        objectName: "newCupTypeCancel"
                        width: 200
                        text: qsTr("Cancel") + tr.bind
                        onClicked: newTypeDialog.close()
                    }
                    TechnicalButton {
                        objectName: "newCupTypeSave"
                        width: 200
                        text: qsTr("Save") + tr.bind
                        enabled: page.isNameFree(newName.text.trim())
                        onClicked: {
                            if (page.manager)
                                page.manager.addCupType(newName.text.trim(), Math.round(newPosition.value))
                            newTypeDialog.close()
                        }
                    }
                }
            }
        }
    }
}
