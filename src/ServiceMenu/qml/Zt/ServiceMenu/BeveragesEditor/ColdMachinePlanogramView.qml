import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The planogram codes of the snacks sold by the attached cold-product machine, in the editor's planogram order;
// -1 leaves a snack without a code, any other code is given once.
ConfigurationView {
    id: root

    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject settings: typeof guiSettings !== "undefined" ? guiSettings : null

    objectName: "coldMachinePlanogramView"
    action: MenuItem.ActionColdProductsId
    //: Technical menu title for the Cold Products Planogram Management
    title: qsTr("Cold Products Id") + tr.bind
    //: Technical menu title for the Cold Products Planogram Management
    subtitle: qsTr("Cold Products Id Selection") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_tag.png"
    hidden: !(settings !== null && settings.isSnackAndFoodMachineSupported === true)

    content: TechnicalPageContent {
        id: page

        readonly property var snacks: root.editor ? root.editor.orderedAvailableSnacks : []

        function snackName(snack) {
            if (!snack)
                return ""
            return typeof tr !== "undefined" && tr && tr.translatedModeSelected ? snack.translatedName : snack.name
        }

        function updateModified() {
            for (var i = 0; i < rows.count; ++i) {
                var row = rows.itemAt(i)
                if (row && row.picker.modified) {
                    modified = true
                    return
                }
            }
            modified = false
        }

        // Every row shows its snack's stored code again, in a fresh planogram order.
        function init() {
            if (root.editor)
                root.editor.orderSnacks()
            for (var i = 0; i < rows.count; ++i) {
                var row = rows.itemAt(i)
                if (row)
                    row.picker.reset()
            }
            modified = false
        }

        // The later of two rows with the same code, null when every code other than -1 is given once.
        function duplicateRow() {
            var taken = {}
            for (var i = 0; i < rows.count; ++i) {
                var row = rows.itemAt(i)
                if (!row)
                    continue
                var code = Math.round(row.picker.value)
                if (code === -1)
                    continue
                if (taken[code] === true)
                    return row
                taken[code] = true
            }
            return null
        }

        onPageShown: init()
        onPageCompleted: init()
        onDiscard: {
            init()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }
        onSave: {
            var duplicate = duplicateRow()
            if (duplicate) {
                guiManager.displayToast(snackName(duplicate.snack) + qsTr(" has a duplicate Id number, cannot save")
                                        + tr.bind)
                return
            }
            var saved = true
            for (var i = 0; i < rows.count; ++i) {
                var row = rows.itemAt(i)
                if (!row || !row.snack)
                    continue
                var code = Math.round(row.picker.value)
                if (code === row.snack.planogramId)
                    continue
                row.snack.planogramId = code
                saved = root.editor.saveSnack(row.snack) && saved
            }
            guiManager.serviceMenuModule.displaySaveToast(saved)
            init()
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            Repeater {
                id: rows

                model: page.snacks

                Item {
                    id: snackRow

                    readonly property QtObject snack: modelData
                    readonly property alias picker: picker

                    objectName: "coldProduct" + index
                    width: parent.width
                    height: picker.height

                    Image {
                        id: displayed

                        objectName: "coldProductDisplayed"
                        anchors.left: parent.left
                        anchors.verticalCenter: parent.verticalCenter
                        width: 50
                        height: 50
                        fillMode: Image.PreserveAspectFit
                        source: "qrc:/com/zt/beverageseditor/gfx/displayedIcon.png"
                        visible: snackRow.snack !== null && snackRow.snack.isDisplayed

                        MouseArea {
                            anchors.fill: parent
                            onClicked: guiManager.displayToast(qsTr("Snack is currently displayed to customers")
                                                               + tr.bind)
                        }
                    }

                    TechnicalPickerWithKeypadRow {
                        id: picker

                        objectName: "coldProductId"
                        anchors.left: parent.left
                        anchors.leftMargin: 60
                        anchors.right: parent.right
                        min: -1
                        max: 1000
                        decimalPoint: 0
                        //: cold product id label
                        label: page.snackName(snackRow.snack) + " " + qsTr("Id Code") + tr.bind
                        //: cold product id label description
                        description: page.snackName(snackRow.snack) + " " + qsTr("Planogram Id") + tr.bind
                        initialValue: snackRow.snack ? snackRow.snack.planogramId : -1
                        onValueChangedByUser: page.updateModified()
                    }
                }
            }
        }
    }
}
