import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import Zt.ServiceMenu 1.0
import "qrc:/Zt/ServiceMenu/Components"

// What of the customer screens a GUI customisation may change on this family: its pictures with their
// suggested sizes (the right arrows are the left ones mirrored) and the colours and font sizes of its text groups,
// stored in the customisation file the configuration names.
VeltaMiravelBaseView {
    id: root

    readonly property bool customerPackage: typeof guiPackageManager !== "undefined" && guiPackageManager !== null
                                            && String(guiPackageManager.packageQmlPath) !== ""
    readonly property int windowWidth: guiSettings.displaySettings ? guiSettings.displaySettings.width : 1080
    readonly property int windowHeight: guiSettings.displaySettings ? guiSettings.displaySettings.height : 1920
    // The customisable pictures: key, label, suggested size and the picture they are mirrored from.
    readonly property var images: {
        void tr.bind
        return [
            { key: "applicationLogo", label: qsTr("Application logo"), width: 0, height: 50, mirrorOf: "" },
            { key: "background", label: qsTr("Background"), width: windowWidth, height: windowHeight, mirrorOf: "" },
            { key: "paginationArrowLeft", label: qsTr("Pagination arrow left"), width: 76, height: 76, mirrorOf: "" },
            { key: "paginationArrowRight", label: qsTr("Pagination arrow right"), width: 76, height: 76,
              mirrorOf: "paginationArrowLeft" },
            { key: "smallArrowLeft", label: qsTr("Small arrow left"), width: 34, height: 45, mirrorOf: "" },
            { key: "smallArrowRight", label: qsTr("Small arrow right"), width: 34, height: 45,
              mirrorOf: "smallArrowLeft" },
            { key: "enterWebPages", label: qsTr("Enter web pages"), width: 0, height: 0, mirrorOf: "" },
            { key: "leaveWebPages", label: qsTr("Leave web pages"), width: 0, height: 0, mirrorOf: "" },
            { key: "ownCup", label: qsTr("Own cup"), width: 0, height: 0, mirrorOf: "" }
        ]
    }
    // The named text groups: key, label, colour and font size properties of the customisation.
    readonly property var textGroups: {
        void tr.bind
        return [
            { key: "titles", label: qsTr("Titles"), color: "darkColor1", size: "title1Size" },
            { key: "bodies", label: qsTr("Texts"), color: "darkColor2", size: "body1Size" },
            { key: "prices", label: qsTr("Prices"), color: "darkColor3", size: "body2Size" }
        ]
    }

    objectName: "veltaMiravelGuiCustomModify"
    action: MenuItem.ActionModifyGuiCustos
    title: qsTr("Modify Customization") + tr.bind
    subtitle: (customerPackage ? qsTr("Pictures, colours and fonts of the customer package")
                               : qsTr("Pictures, colours and fonts of the customer screens")) + tr.bind

    saveDiscardVisible: false

    content: GuiCustomizationModifyPageContentCommon {
        id: page

        // The values come from the stored file: read it unless it was already. The common content reads them
        // through this when the page shows, is created or discarded.
        function init() {
            if (customization)
                customization.cancel()
            readValues()
            cancelStep()
        }

        onSave: saveCustomization()
        // The rows show the current values, and give them back when the state is checked.
        onCancelStarted: {
            for (var i = 0; i < groups.count; ++i)
                groups.itemAt(i).show()
        }
        onCheckInitialStateStarted: {
            for (var i = 0; i < groups.count; ++i)
                groups.itemAt(i).write()
        }
        onSpecialSaveStarted: {
            // A colour is a "#" and three, six or eight hexadecimal digits, or empty for the package's own.
            for (var j = 0; j < groups.count; ++j) {
                var entered = groups.itemAt(j).colourText
                if (entered !== "" && !/^#([0-9a-fA-F]{3}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$/.test(entered)) {
                    guiManager.displayToast(qsTr("Invalid colour: %1").arg(entered) + tr.bind)
                    saveRefused = true
                    return
                }
            }
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Repeater {
                model: root.images

                TechnicalLabelTextRow {
                    objectName: "customImage_" + modelData.key
                    width: parent.width
                    label: modelData.label
                    text: modelData.mirrorOf !== "" ? qsTr("mirrored from the left one") + tr.bind
                                                    : modelData.width > 0
                                                      ? modelData.width + " x " + modelData.height
                                                      : modelData.height > 0 ? qsTr("height %1").arg(modelData.height)
                                                                               + tr.bind
                                                                             : ""
                }
            }
            Repeater {
                id: groups

                model: root.textGroups

                Column {
                    id: group

                    readonly property string colourText: colour.textFieldText.trim()
                    // Set while the rows take the page's values, so that their changes check nothing.
                    property bool showing: false

                    function show() {
                        showing = true
                        colour.initialValue = String(page.initialValues[modelData.color] || "")
                        size.initialValue = page.initialValues[modelData.size] || 0
                        colour.textFieldText = String(page.currentValues[modelData.color] || "")
                        size.value = page.currentValues[modelData.size] || 0
                        showing = false
                    }

                    function write() {
                        page.currentValues[modelData.color] = colourText.toLowerCase()
                        page.currentValues[modelData.size] = Math.round(size.value)
                    }

                    function changed() {
                        if (!showing && page.currentValues[modelData.color] !== undefined)
                            page.checkState()
                    }

                    width: parent.width
                    spacing: root.vSpacing
                    Component.onCompleted: show()

                    TechnicalTextFieldRow {
                        id: colour

                        objectName: "customColor_" + modelData.key
                        width: parent.width
                        label: qsTr("%1 colour").arg(modelData.label) + tr.bind
                        onTextFieldTextChanged: group.changed()
                    }
                    TechnicalPickerWithKeypadRow {
                        id: size

                        objectName: "customSize_" + modelData.key
                        width: parent.width
                        label: qsTr("%1 font size").arg(modelData.label) + tr.bind
                        min: 0
                        max: 200
                        unitText: qsTr("px") + tr.bind
                        onValueChanged: group.changed()
                    }
                }
            }
        }
    }
}
