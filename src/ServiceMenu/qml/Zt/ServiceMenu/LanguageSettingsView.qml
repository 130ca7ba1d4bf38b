import QtQuick 2.15
import com.zt 1.0
import "Components"

// The "Languages" page: the languages of both interfaces chosen by dragging flags between the defaults, the used
// languages and the disabled ones.
ConfigurationView {
    id: page

    action: MenuItem.ActionLanguages
    title: qsTr("Languages") + tr.bind
    description: qsTr("Drag and Drop language in selected row") + tr.bind

    content: Component {
        TechnicalPageContent {
            id: body

            // The language being dragged, whether it comes from the disabled ones, and the target under the finger
            // ("user", "tech", "used", "disabled" or "").
            property var picked: null
            property bool pickedDisabled: false
            property string hoverTarget: ""
            property int hoverIndex: -1
            // The refused drop's blinking of the default flags.
            property bool blinkUser: false
            property bool blinkTech: false
            property bool blinkHidden: false
            property int blinkCount: 0
            readonly property bool blinking: blinkTimer.running

            function containsPoint(item, point) {
                var local = item.mapFromItem(body, point.x, point.y)
                return local.x >= 0 && local.y >= 0 && local.x < item.width && local.y < item.height
            }

            // The used language cell under the point, -1 when none.
            function usedIndexAt(point) {
                for (var i = 0; i < usedRepeater.count; ++i) {
                    var cell = usedRepeater.itemAt(i)
                    if (cell && containsPoint(cell, point))
                        return i
                }
                return -1
            }

            function targetAt(point) {
                if (containsPoint(userDefault, point))
                    return "user"
                if (containsPoint(techDefault, point))
                    return "tech"
                if (containsPoint(usedArea, point))
                    return "used"
                if (containsPoint(disabledArea, point))
                    return "disabled"
                return ""
            }

            function pickUp(language, disabled, point) {
                if (blinking)
                    return
                picked = language
                pickedDisabled = disabled
                dragTo(point)
            }

            function dragTo(point) {
                if (picked === null)
                    return
                floating.x = point.x - floating.width / 2
                floating.y = point.y - floating.height / 2
                var target = targetAt(point)
                // A disabled language has no place among the defaults.
                if (pickedDisabled && (target === "user" || target === "tech"))
                    target = ""
                hoverTarget = target
                hoverIndex = target === "used" ? usedIndexAt(point) : -1
            }

            function startBlinking(user, tech) {
                blinkUser = user
                blinkTech = tech
                blinkCount = 0
                blinkHidden = false
                blinkTimer.start()
            }

            function dropAt(point) {
                if (picked === null)
                    return
                dragTo(point)
                var language = picked
                var target = hoverTarget
                var index = hoverIndex
                var disabled = pickedDisabled
                picked = null
                hoverTarget = ""
                hoverIndex = -1
                // The lists change after the pressed cell has finished its release.
                Qt.callLater(applyDrop, language, disabled, target, index)
            }

            function applyDrop(language, disabled, target, index) {
                if (!disabled) {
                    if (target === "user") {
                        guiManager.currentDefaultLanguageUserUi = language
                    } else if (target === "tech") {
                        guiManager.currentDefaultLanguageTechUi = language
                    } else if (target === "disabled") {
                        var userUi = guiManager.currentDefaultLanguageUserUi
                        var techUi = guiManager.currentDefaultLanguageTechUi
                        var isUser = userUi !== null && userUi.language === language.language
                        var isTech = techUi !== null && techUi.language === language.language
                        if (isUser || isTech)
                            startBlinking(isUser, isTech)
                        else
                            guiManager.deselectLanguage(language)
                    } else if (target === "used" && index !== -1) {
                        guiManager.moveSelectLanguage(language, index)
                    }
                } else if (target === "used" && guiManager.languages.length < guiManager.maximumPossibleLanguages) {
                    guiManager.selectLanguage(language)
                    if (index !== -1)
                        guiManager.moveSelectLanguage(language, index)
                }
            }

            // The dragged flag does not count in the page's height.
            implicitHeight: pageColumn.height
            modified: !guiManager.isLanguagesIsInitialState
            onSave: guiManager.serviceMenuModule.displaySaveToast(guiManager.saveLanguages())
            onDiscard: guiManager.cancelLanguages()

            Timer {
                id: blinkTimer

                interval: 50
                repeat: true
                onTriggered: {
                    body.blinkHidden = !body.blinkHidden
                    body.blinkCount++
                    if (body.blinkCount >= 10) {
                        stop()
                        body.blinkHidden = false
                    }
                }
            }

            Column {
                id: pageColumn

                width: parent.width
                spacing: 12

                Row {
                    spacing: 20

                    Text {
                        width: body.width * 0.45
                        anchors.verticalCenter: parent.verticalCenter
                        font.pixelSize: 22
                        wrapMode: Text.Wrap
                        text: qsTr("User Screen Language:") + tr.bind
                    }
                    LanguageDelegate {
                        id: userDefault

                        objectName: "userScreenDefault"
                        language: guiManager.currentDefaultLanguageUserUi
                        isCurrent: body.hoverTarget === "user"
                        flagHidden: body.blinkUser && body.blinkHidden
                    }
                }
                Row {
                    spacing: 20

                    Text {
                        width: body.width * 0.45
                        anchors.verticalCenter: parent.verticalCenter
                        font.pixelSize: 22
                        wrapMode: Text.Wrap
                        text: qsTr("Technical Menu Language:") + tr.bind
                    }
                    LanguageDelegate {
                        id: techDefault

                        objectName: "technicalMenuDefault"
                        language: guiManager.currentDefaultLanguageTechUi
                        isCurrent: body.hoverTarget === "tech"
                        flagHidden: body.blinkTech && body.blinkHidden
                    }
                }
                Text {
                    font.pixelSize: 22
                    text: qsTr("Languages used:") + tr.bind
                }
                Rectangle {
                    id: usedArea

                    objectName: "usedLanguages"
                    width: parent.width
                    height: Math.max(120, usedFlow.height + 10)
                    border.color: body.hoverTarget === "used" ? "#f29400" : "#c0c0c0"
                    border.width: 2
                    radius: 6

                    Flow {
                        id: usedFlow

                        x: 5
                        y: 5
                        width: parent.width - 10
                        spacing: 6

                        Repeater {
                            id: usedRepeater

                            model: guiManager.languages

                            LanguageDelegate {
                                objectName: "usedLanguage" + index
                                language: modelData
                                dragged: body.picked === modelData
                                isCurrent: body.hoverTarget === "used" && body.hoverIndex === index

                                MouseArea {
                                    anchors.fill: parent
                                    preventStealing: true
                                    onPressed: function(mouse) { body.pickUp(modelData, false, mapToItem(body, mouse.x, mouse.y)) }
                                    onPositionChanged: function(mouse) { body.dragTo(mapToItem(body, mouse.x, mouse.y)) }
                                    onReleased: function(mouse) { body.dropAt(mapToItem(body, mouse.x, mouse.y)) }
                                    onCanceled: body.picked = null
                                }
                            }
                        }
                    }
                }
                Text {
                    font.pixelSize: 22
                    text: qsTr("Disabled Languages :") + tr.bind
                }
                Rectangle {
                    id: disabledArea

                    objectName: "disabledLanguages"
                    width: parent.width
                    height: Math.max(120, disabledFlow.height + 10)
                    border.color: body.hoverTarget === "disabled" ? "#f29400" : "#c0c0c0"
                    border.width: 2
                    radius: 6

                    Flow {
                        id: disabledFlow

                        x: 5
                        y: 5
                        width: parent.width - 10
                        spacing: 6

                        Repeater {
                            model: guiManager.languagesNotSelected

                            LanguageDelegate {
                                objectName: "disabledLanguage" + index
                                language: modelData
                                dragged: body.picked === modelData

                                MouseArea {
                                    anchors.fill: parent
                                    preventStealing: true
                                    onPressed: function(mouse) { body.pickUp(modelData, true, mapToItem(body, mouse.x, mouse.y)) }
                                    onPositionChanged: function(mouse) { body.dragTo(mapToItem(body, mouse.x, mouse.y)) }
                                    onReleased: function(mouse) { body.dropAt(mapToItem(body, mouse.x, mouse.y)) }
                                    onCanceled: body.picked = null
                                }
                            }
                        }
                    }
                }
            }

            // The picked flag, following the finger.
            LanguageDelegate {
                id: floating

                objectName: "draggedLanguage"
                visible: body.picked !== null
                language: body.picked
                z: 10
            }
        }
    }
}
