import QtQuick 2.15
import com.zt 1.0

// One customisation of the selected beverage as a row of round choices joined by a step bar, a label under
// each and a cursor on the chosen one. A touch or a drag on the row writes the touched choice's value into the
// customisation. The beverage editor loads the same file as a passive preview and sets its values itself.
Item {
    id: root

    objectName: "customizationSlider"

    // The customisation shown on the product page (null in preview).
    property QtObject customization: null
    property int type: customization ? customization.type : RecipeCustomization.NoTypeCustomization
    property int steps: customization ? customization.stepsCount : 0
    property int sliderType: customization ? customization.sliderType : RecipeCustomization.PaperPlastic
    property bool isPreview: false
    property bool isAvailable: isPreview || (customization ? customization.isAvailable : false)
    property int current: !isAvailable ? 0
                                       : touchedIndex >= 0 ? touchedIndex
                                                           : !customization ? 0
                                                                            : customization.forcedIndex !== -1
                                                                              ? customization.forcedIndex
                                                                              : customization.defaultValue
    property string label: customization ? customization.translatedName : ""
    property string priceText: ""
    property bool canUseJug: false

    // The entries of the row: { source, digit, label, size } (size 80, 70 or 58).
    readonly property var entries: choiceSet(type, steps, sliderType, syrupCanisters, bind)
    readonly property int count: entries.length
    readonly property int rowWidth: 610
    readonly property int touchWidth: 732
    readonly property string fontFamily: isPreview && typeof guiManager !== "undefined" && guiManager
                                         ? guiManager.applicationFontFamily : "Open Sans"
    readonly property bool priceVisible: !isDebugMode && typeof payment !== "undefined" && payment !== null
                                         && payment.isCustomizationPriceVisible
    // The last touched index, -1 before any touch.
    property int touchedIndex: -1

    readonly property string bind: typeof tr !== "undefined" && tr ? tr.bind : ""
    // The canisters of the beverage editor's syrup group; none while the editor is not in the build.
    readonly property var syrupCanisters: typeof beveragesEditor !== "undefined" && beveragesEditor
                                          && beveragesEditor.syrupGroup ? beveragesEditor.syrupGroup.canisters : []

    readonly property string imagePath: "qrc:/view/images/slider/"
    readonly property color highlightColor: "#68C808"

    function picture(name, label, size) {
        return { "source": name === "" ? "" : imagePath + name + ".png", "digit": "", "label": label,
                 "size": size === undefined ? 70 : size }
    }

    function digit(value, label) {
        return { "source": "", "digit": String(value), "label": label, "size": 58 }
    }

    function syrupPicture(logicalId) {
        switch (logicalId) {
        case Canister.SyrupCaramelCanister:
            return "syrup_caramel"
        case Canister.SyrupVanillaCanister:
            return "syrup_vanilla"
        case Canister.SyrupGeneric1Canister:
        case Canister.SyrupGeneric2Canister:
        case Canister.SyrupHazelnutCanister:
            return "syrup_generic"
        default:
            return ""
        }
    }

    function choiceSet(kind, stepCount, order, canisters) {
        var light = qsTr("light") + bind
        var normal = qsTr("normal") + bind
        var extra = qsTr("extra") + bind
        var noSyrup = qsTr("no syrup") + bind
        var syrup = qsTr("syrup") + bind
        var list = []
        switch (kind) {
        case RecipeCustomization.Sugar:
            if (stepCount > 0)
                list.push(picture("nosugar", qsTr("no sugar") + bind, 80))
            for (var d = 1; d <= stepCount - 2; ++d)
                list.push(digit(d, ""))
            if (stepCount > 1)
                list.push(digit(stepCount - 1, qsTr("high sugar") + bind))
            break
        case RecipeCustomization.CoffeeWaterQuantity:
            list.push(picture("length_short", qsTr("short") + bind), picture("length_normal", normal),
                      picture("length_long", qsTr("long") + bind))
            break
        case RecipeCustomization.Chocolate:
            if (stepCount === RecipeCustomization.ThreeLevelCustomization)
                list.push(picture("chocolate_light", light))
            list.push(picture("chocolate_normal", normal), picture("chocolate_extra", extra))
            break
        case RecipeCustomization.Milk:
            list.push(picture("milk_light", light), picture("milk_normal", normal), picture("milk_extra", extra))
            break
        case RecipeCustomization.MilkFourSteps:
            list.push(picture("milk4_empty", qsTr("empty") + bind), picture("milk4_low", ""),
                      picture("milk4_high", ""), picture("milk4_extra", extra))
            break
        case RecipeCustomization.CoffeeStrength:
            list.push(picture("strength_light", light), picture("strength_normal", normal),
                      picture("strength_extra", extra))
            break
        case RecipeCustomization.SyrupVanilla:
            list.push(picture("syrup_vanilla_no", noSyrup), picture("syrup_vanilla", syrup))
            break
        case RecipeCustomization.SyrupCaramel:
            list.push(picture("syrup_caramel_no", noSyrup), picture("syrup_caramel", syrup))
            break
        case RecipeCustomization.SyrupGeneric:
            list.push(picture("syrup_generic_no", noSyrup), picture("syrup_generic", syrup))
            break
        case RecipeCustomization.SyrupChoice:
            list.push(picture("syrup_generic_no", noSyrup))
            for (var c = 0; canisters && c < canisters.length; ++c)
                list.push(picture(syrupPicture(canisters[c].logicalId), canisters[c].name))
            break
        case RecipeCustomization.InstantPowderStrength:
            if (stepCount === 3)
                list.push(picture("powder_light", light))
            list.push(picture("powder_normal", normal), picture("powder_extra", extra))
            break
        case RecipeCustomization.CupType:
            var paper = picture("cup_paper", qsTr("paper") + bind)
            var plastic = picture("cup_plastic", qsTr("plastic") + bind)
            var small = picture("cup_small", qsTr("small") + bind)
            var big = picture("cup_big", qsTr("big") + bind)
            if (order === RecipeCustomization.PlasticPaper)
                list.push(plastic, paper)
            else if (order === RecipeCustomization.SmallBig)
                list.push(small, big)
            else if (order === RecipeCustomization.BigSmall)
                list.push(big, small)
            else
                list.push(paper, plastic)
            break
        case RecipeCustomization.NoStirrer:
            list.push(picture("stirrer_yes", qsTr("yes") + bind), picture("stirrer_no", qsTr("no") + bind))
            break
        default:
            break
        }
        return list
    }

    // The entry's left edge in the row.
    function entryX(index) {
        return count > 1 ? index * rowWidth / (count - 1) : 0
    }

    // The choice under a touch at x of the touch area: its value goes into the customisation.
    function choose(x) {
        if (count <= 0)
            return
        var index = Math.floor(x / (touchWidth / count))
        if (index < 0 || index > count - 1 || !customization)
            return
        var choices = customization.customizationChoices
        if (!choices || index >= choices.length || !choices[index])
            return
        touchedIndex = index
        customization.customizationValue = choices[index].value
    }

    width: touchWidth
    height: canUseJug ? 180 : 200
    opacity: isAvailable ? 1 : 0.2

    readonly property int rowCentreY: 75

    Text {
        id: title

        objectName: "sliderTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: root.rowCentreY - 50 - height
        text: root.label
        color: "white"
        font.family: root.fontFamily
        font.pixelSize: 23
        font.bold: true
    }

    Image {
        id: stepBar

        objectName: "sliderStepBar"
        x: (root.width - root.rowWidth) / 2
        y: root.rowCentreY - height / 2
        width: root.rowWidth
        source: root.count > 1 ? root.imagePath + "stepbar.png" : ""
    }

    Item {
        id: row

        objectName: "sliderRow"
        x: (root.width - root.rowWidth) / 2
        y: root.rowCentreY
        width: root.rowWidth

        Repeater {
            id: entryRepeater

            model: root.entries

            delegate: Item {
                id: entry

                readonly property bool isCurrent: index === root.current

                objectName: "sliderEntry" + index
                x: root.entryX(index)
                width: root.count > 1 ? root.rowWidth / (root.count - 1) : root.rowWidth

                Rectangle {
                    id: button

                    objectName: "sliderButton"
                    x: -width / 2
                    y: -height / 2
                    width: modelData.size
                    height: width
                    radius: width / 2
                    color: touchArea.pressed && touchArea.pressedIndex === index ? "#b7bdd6" : "black"

                    Image {
                        objectName: "sliderEntryImage"
                        anchors.centerIn: parent
                        width: parent.width
                        height: parent.height
                        source: modelData.source
                        visible: modelData.source !== ""
                    }

                    Text {
                        objectName: "sliderEntryDigit"
                        anchors.centerIn: parent
                        text: modelData.digit
                        visible: modelData.digit !== ""
                        color: "white"
                        font.family: root.fontFamily
                        font.pixelSize: 28
                        font.bold: true
                    }
                }

                Text {
                    id: entryLabel

                    objectName: "sliderEntryLabel"
                    anchors.horizontalCenter: button.horizontalCenter
                    anchors.top: button.bottom
                    anchors.topMargin: 6
                    text: modelData.label
                    color: entry.isCurrent ? root.highlightColor : "white"
                    font.family: root.fontFamily
                    font.pixelSize: 22
                    font.bold: true
                }

                Text {
                    objectName: "sliderEntryPrice"
                    anchors.horizontalCenter: button.horizontalCenter
                    anchors.top: entryLabel.bottom
                    text: root.priceText
                    textFormat: Text.StyledText
                    visible: index > 0 && root.priceVisible && root.priceText !== ""
                    color: "white"
                    font.family: root.fontFamily
                    font.pixelSize: 20
                }
            }
        }

        Image {
            id: cursor

            readonly property int size: root.current >= 0 && root.current < root.count
                                        ? root.entries[root.current].size : 70

            objectName: "sliderCursor"
            visible: root.count > 0
            x: root.entryX(Math.max(0, Math.min(root.current, root.count - 1))) - width / 2
            y: -height / 2
            width: size
            height: size
            source: root.imagePath + (size === 80 ? "cursor_large" : size === 58 ? "cursor_small" : "cursor_medium")
                    + ".png"
        }
    }

    // The touch area: the touched index is floor(x / (732 / n)).
    MouseArea {
        id: touchArea

        property int pressedIndex: -1

        objectName: "sliderTouchArea"
        x: 0
        y: 0
        width: root.touchWidth
        height: root.height
        enabled: root.isAvailable && !root.isPreview
        onPressed: {
            pressedIndex = root.count > 0 ? Math.floor(mouse.x / (root.touchWidth / root.count)) : -1
            root.choose(mouse.x)
        }
        onPositionChanged: {
            if (pressed) {
                pressedIndex = root.count > 0 ? Math.floor(mouse.x / (root.touchWidth / root.count)) : -1
                root.choose(mouse.x)
            }
        }
        onReleased: pressedIndex = -1
        onCanceled: pressedIndex = -1
    }

    // In preview, touches stop here.
    MouseArea {
        objectName: "sliderPreviewArea"
        width: root.touchWidth
        height: root.height
        enabled: root.isPreview || !root.isAvailable
        visible: enabled
    }
}
