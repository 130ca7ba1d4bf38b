import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../Components"

// The beverages a customer reaches by a quick-selection code: each marked one takes a block of codes, one per
// combination of its choices, out of a limited number of codes. Reached while quick selection is enabled.
BaseView {
    id: root

    readonly property bool hasConfiguration: typeof configurationManager !== "undefined" && configurationManager !== null
                                             && configurationManager.hasConfiguration
    readonly property var currentConfig: hasConfiguration ? configurationManager.configuration : null
    readonly property var generalSettings: currentConfig ? currentConfig.generalSettings : null
    readonly property var manager: generalSettings ? generalSettings.quickSelectionManager : null
    readonly property bool limitReached: manager !== null && manager.codesLimitReached

    function askForConfiguration() {
        if (typeof serviceMenuBase !== "undefined" && serviceMenuBase
                && typeof serviceMenuBase.askForConfigurationSelection === "function") {
            serviceMenuBase.askForConfigurationSelection()
            return
        }
        guiManager.displayToast(configurationManager.hasConfigurationGroup
                                ? qsTr("Please select a configuration") + tr.bind
                                : qsTr("Please select a configuration group and a configuration") + tr.bind)
    }

    objectName: "quickSelectionBeverages"
    action: MenuItem.ActionQuickSelectionBeverages
    title: qsTr("Quick Selection Beverages") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_option.png"
    // The list scrolls in the frame: the page is as high as its rows.
    pageHeight: contentItem ? contentItem.implicitHeight : 0
    availabilityCondition: hasConfiguration && manager !== null && manager.enabled
    onAvailabilityErrorTriggered: {
        if (!hasConfiguration)
            askForConfiguration()
    }
    isSaveEnabled: !limitReached

    content: TechnicalPageContent {
        id: page

        readonly property var beverages: root.manager ? root.manager.selectableBeverages : []
        property int changedRows: 0

        function countChangedRows() {
            var count = 0
            for (var i = 0; i < rows.count; ++i) {
                var row = rows.itemAt(i)
                if (row && row.modified)
                    ++count
            }
            changedRows = count
        }

        function resetRows() {
            markAll.reset()
            for (var i = 0; i < rows.count; ++i) {
                var row = rows.itemAt(i)
                if (row)
                    row.reset()
            }
            countChangedRows()
        }

        modified: changedRows > 0

        // The catalogue as stored, with the editor's changes: the list is the reloaded manager's.
        onPageShown: {
            configurationManager.reloadPostEditor()
            resetRows()
        }
        onSave: {
            if (!root.manager || root.limitReached) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            // Refused, the marks stay pending and the rows as edited.
            if (!root.manager.save()) {
                guiManager.serviceMenuModule.displaySaveToast(false)
                return
            }
            guiManager.serviceMenuModule.displaySaveToast(true)
            resetRows()
        }
        onDiscard: {
            markAll.reset()
            for (var i = 0; i < rows.count; ++i) {
                var row = rows.itemAt(i)
                if (!row || !row.modified)
                    continue
                row.reset()
                if (row.entry && row.entry.beverage)
                    root.manager.selectProduct(row.entry.beverage.dbId, row.checked)
            }
            countChangedRows()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }

        Column {
            width: parent.width
            spacing: root.vSpacing

            ZTRowBase {
                id: used

                readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null

                objectName: "usedCombinations"
                width: parent.width
                label: qsTr("Used combinations") + tr.bind
                description: qsTr("Number of used combinations") + tr.bind
                labelPixelSize: technicalStyle ? technicalStyle.body1FontPixelSize : 20
                labelColor: technicalStyle ? technicalStyle.darkColor1 : "black"

                Text {
                    objectName: "rowText"
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignRight
                    text: root.manager ? "%1 / %2".arg(root.manager.usedCodes).arg(root.manager.codesLimit) : ""
                    color: root.limitReached ? "red" : used.labelColor
                    font.bold: root.limitReached
                    font.pixelSize: used.labelPixelSize
                }
            }
            TechnicalCheckBoxRow {
                id: markAll

                objectName: "markAll"
                width: parent.width
                label: qsTr("Mark all") + tr.bind
                onCheckedChangedByUser: {
                    root.manager.selectAllProducts(checked)
                    for (var i = 0; i < rows.count; ++i) {
                        var row = rows.itemAt(i)
                        if (row)
                            row.checked = checked
                    }
                    page.countChangedRows()
                }
            }
            Repeater {
                id: rows

                model: page.beverages

                Item {
                    id: line

                    readonly property QtObject entry: modelData
                    property alias checked: box.checked
                    readonly property bool modified: box.modified

                    function reset() {
                        box.reset()
                    }

                    function toggle() {
                        box.checked = !box.checked
                        if (entry && entry.beverage)
                            root.manager.selectProduct(entry.beverage.dbId, box.checked)
                        page.countChangedRows()
                    }

                    objectName: "quickSelectionRow" + index
                    width: parent.width
                    height: 60

                    Text {
                        objectName: "beverageName"
                        anchors.left: parent.left
                        anchors.right: box.left
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: line.entry && line.entry.beverage ? line.entry.beverage.translatedName + tr.bind : ""
                        color: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1 : "black"
                        font.pixelSize: typeof techStyle !== "undefined" && techStyle ? techStyle.body1FontPixelSize : 20
                        elide: Text.ElideRight
                    }
                    ZTCheckBox {
                        id: box

                        objectName: "rowCheckBox"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        initialValue: line.entry ? line.entry.active : false
                    }
                    // Over the name and the box: a touch on either marks or unmarks the beverage.
                    MouseArea {
                        objectName: "rowArea"
                        anchors.fill: parent
                        onClicked: line.toggle()
                    }
                }
            }
        }
    }
}
