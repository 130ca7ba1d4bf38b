import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "Components"

// The "User Access" page: which technical user opens which menu entry, the users' labels and codes, and the
// access management switch.
ConfigurationView {
    id: page

    action: MenuItem.ActionUserAccess
    title: qsTr("User Access") + tr.bind

    content: Component {
        TechnicalPageContent {
            id: body

            readonly property var configuration: page.currentConfig
            readonly property var generalSettings: configuration ? configuration.generalSettings : null
            readonly property var technicalSettings: configuration ? configuration.technicalSettings : null
            readonly property var users: technicalSettings ? technicalSettings.users : []
            readonly property var tree: typeof serviceMenuTree !== "undefined" ? serviceMenuTree : null
            readonly property var loggedInUser: tree ? tree.currentUser : null
            readonly property int loggedInId: loggedInUser ? loggedInUser.id : -1
            // The entries of the rights table as the tree lists them, and those shown now.
            property var accessItems: []
            property var shownItems: []
            // Raised after every change of the rights, so that the check boxes read them again.
            property int revision: 0
            readonly property real firstColumnsWidth: width * 0.45
            readonly property real userColumnWidth: users.length > 0 ? (width - firstColumnsWidth) / users.length : 0

            function recomputeModified() {
                modified = managementRow.modified || (tree !== null && !tree.isInitialState())
                revision++
            }

            function refreshRows() {
                var shown = []
                for (var i = 0; i < accessItems.length; ++i) {
                    var item = accessItems[i]
                    if (item && item.isVisibleInSettings && !item.hidden)
                        shown.push(item)
                }
                shownItems = shown
            }

            function loadTable() {
                if (!tree)
                    return
                var list = tree.userAccessMenuList
                var items = []
                for (var i = 0; i < list.length; ++i)
                    items.push(list[i])
                accessItems = items
                tree.hideAllItems()
                refreshRows()
                recomputeModified()
            }

            function mayEdit(user) {
                return loggedInUser !== null && user !== null && (loggedInUser === user || loggedInUser.canManage(user))
            }

            function editLabel(user) {
                if (!mayEdit(user)) {
                    guiManager.displayToast(qsTr("You are not allowed to modify this label") + tr.bind)
                    return
                }
                accessCommon.user = user
                accessCommon.prepareLabelField()
                if (typeof globalKeyboard === "undefined")
                    return
                globalKeyboard.target = accessCommon.changeLabelTextField
                globalKeyboard.title = qsTr("Choose new label") + tr.bind
                globalKeyboard.text = user.name
                globalKeyboard.show()
            }

            function editPassword(user) {
                if (!mayEdit(user)) {
                    guiManager.displayToast(qsTr("You are not allowed to modify this password") + tr.bind)
                    return
                }
                accessCommon.user = null
                accessCommon.user = user
                accessCommon.showKeypad()
            }

            function expand(item) {
                if (item === tree.itemAll) {
                    if (item.isChildrenVisibleInSettings)
                        tree.hideAllItems()
                    else
                        tree.showAllItems()
                } else {
                    item.isChildrenVisibleInSettings = !item.isChildrenVisibleInSettings
                }
                refreshRows()
            }

            function changeAccess(item, userId, checked) {
                if (item === tree.itemAll)
                    tree.changeAccessForAllItems(checked, userId)
                else
                    item.setUserAccess(loggedInId, userId, checked)
                recomputeModified()
            }

            onPageShown: {
                if (typeof globalKeyboard !== "undefined")
                    globalKeyboard.close()
                managementRow.reset()
                loadTable()
            }
            onPageHidden: {
                if (typeof globalKeypad !== "undefined")
                    globalKeypad.close()
            }
            onSave: {
                var saved = tree !== null && tree.saveMenuTreeAccess()
                // The management switch is stored whatever the rights' store gave.
                var switchStored = true
                if (generalSettings) {
                    var wasEnabled = generalSettings.userAccessManagementEnabled
                    generalSettings.userAccessManagementEnabled = managementRow.checked
                    if (!configuration.saveGeneralSettings()) {
                        generalSettings.userAccessManagementEnabled = wasEnabled
                        switchStored = false
                    }
                }
                saved = saved && switchStored
                guiManager.displayToast(saved ? qsTr("Saved successfully") + tr.bind : qsTr("Saved failed") + tr.bind)
                if (switchStored)
                    managementRow.initialValue = managementRow.checked
                // A refused store keeps the page modified.
                if (saved) {
                    modified = false
                    revision++
                } else {
                    recomputeModified()
                }
            }
            onDiscard: {
                managementRow.reset()
                if (tree)
                    tree.loadUserAccess()
                recomputeModified()
            }

            Column {
                width: parent.width
                spacing: 10

                TechnicalCheckBoxRow {
                    id: managementRow

                    objectName: "userAccessManagementRow"
                    width: parent.width
                    label: qsTr("User Profile Access management Enable") + tr.bind
                    description: qsTr("User Profile Access management Enable/Disable") + tr.bind
                    initialValue: body.generalSettings ? body.generalSettings.userAccessManagementEnabled : false
                    enabled: body.loggedInId === TechnicalUser.Factory
                    onClicked: body.modified = true
                }

                TechnicalButton {
                    objectName: "copyToAllConfigurationsButton"
                    width: parent.width / 2
                    height: 60
                    text: qsTr("Copy to all Configuration") + tr.bind
                    onClicked: {
                        globalConfirmDialog.title = qsTr("Copy to all Configurations") + tr.bind
                        globalConfirmDialog.text = qsTr("Do you want to copy all the User Profile Access settings to all the other Configurations inside current ConfigurationGroup?") + tr.bind
                        globalConfirmDialog.target = copyTarget
                        globalConfirmDialog.show()
                    }

                    QtObject {
                        id: copyTarget

                        function confirmed() {
                            var copied = body.configuration !== null
                                    && body.configuration.duplicateUserAccessForOthersConfigurations()
                            guiManager.displayToast(copied ? qsTr("User Access duplicated with success") + tr.bind
                                                           : qsTr("Duplicate Failed") + tr.bind)
                        }
                    }
                }

                // The users' columns: the label and the link to the code change.
                Row {
                    objectName: "userColumns"
                    x: body.firstColumnsWidth

                    Repeater {
                        model: body.users

                        Column {
                            width: body.userColumnWidth

                            Text {
                                objectName: "userLabel" + modelData.id
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                font.pixelSize: 20
                                font.bold: true
                                text: modelData.translatedName

                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: body.editLabel(modelData)
                                }
                            }
                            Text {
                                objectName: "changePassword" + modelData.id
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                // Narrow columns take the link on two lines.
                                wrapMode: Text.Wrap
                                font.pixelSize: 16
                                font.underline: true
                                color: "#3a6ea5"
                                text: qsTr("Change password") + tr.bind

                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: body.editPassword(modelData)
                                }
                            }
                        }
                    }
                }

                // The rights table.
                Column {
                    objectName: "accessTable"
                    width: parent.width

                    Repeater {
                        model: body.shownItems

                        Item {
                            id: accessRow

                            readonly property var menuItem: modelData
                            readonly property bool isAll: body.tree !== null && menuItem === body.tree.itemAll
                            readonly property bool hasExpander: isAll || (menuItem.isMenuNode && menuItem.hasChildren)

                            objectName: isAll ? "accessRowAll" : "accessRow_" + menuItem.hierarchyIndex
                            width: parent.width
                            height: 56
                            enabled: !menuItem.availableToAllUsers
                            opacity: enabled ? 1 : 0.5

                            Rectangle {
                                anchors.fill: parent
                                color: index % 2 ? "#f0f0f0" : "white"
                            }
                            Text {
                                objectName: "expander"
                                x: 4
                                width: 40
                                anchors.verticalCenter: parent.verticalCenter
                                horizontalAlignment: Text.AlignHCenter
                                visible: accessRow.hasExpander
                                font.pixelSize: 28
                                font.bold: true
                                text: accessRow.menuItem.isChildrenVisibleInSettings ? "-" : "+"

                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: body.expand(accessRow.menuItem)
                                }
                            }
                            Text {
                                objectName: "entryTitle"
                                x: 48
                                width: body.firstColumnsWidth - x
                                anchors.verticalCenter: parent.verticalCenter
                                elide: Text.ElideRight
                                font.pixelSize: 18
                                text: accessRow.menuItem.hierarchyIndex + "  " + accessRow.menuItem.title
                            }
                            Row {
                                x: body.firstColumnsWidth
                                anchors.verticalCenter: parent.verticalCenter

                                Repeater {
                                    model: body.users

                                    Item {
                                        width: body.userColumnWidth
                                        height: 44

                                        ZTCheckBox {
                                            id: box

                                            readonly property int userId: modelData.id
                                            // 0 none, 1 checked, 2 partly checked.
                                            readonly property int accessState: {
                                                void body.revision
                                                if (accessRow.isAll)
                                                    return body.tree.getAllStateForUser(userId)
                                                return accessRow.menuItem.isUserAuthorized(userId) ? 1 : 0
                                            }

                                            objectName: "access" + userId
                                            anchors.centerIn: parent
                                            checked: accessState === 1
                                            indeterminate: accessState === 2
                                            enabled: {
                                                void body.revision
                                                if (accessRow.isAll)
                                                    return body.loggedInId > 0 && body.loggedInId < userId
                                                return accessRow.menuItem.isAccessModifiable(body.loggedInId, userId)
                                            }
                                            onCheckedChangedByUser: {
                                                body.changeAccess(accessRow.menuItem, userId, checked)
                                                checked = Qt.binding(function() { return box.accessState === 1 })
                                                indeterminate = Qt.binding(function() { return box.accessState === 2 })
                                            }

                                            Connections {
                                                target: accessRow.menuItem
                                                function onAvailableChanged() { body.revision++ }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }

            AccessViewCommon {
                id: accessCommon

                objectName: "accessViewCommon"
            }
        }
    }
}
