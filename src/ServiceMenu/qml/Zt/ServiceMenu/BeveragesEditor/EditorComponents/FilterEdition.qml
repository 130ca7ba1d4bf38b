import QtQuick 2.15
import com.zt 1.0
import com.zt.dialogs 1.0
import "../../Components"

// The form of one product filter: its name, displayed name, availability, display and image, saved with the
// configuration's filters or discarded (a new filter deleted, the others read again).
Item {
    id: root

    property QtObject filter: null
    readonly property QtObject editor: typeof beveragesEditor !== "undefined" ? beveragesEditor : null
    readonly property QtObject configuration: typeof configurationManager !== "undefined" && configurationManager
                                              && configurationManager.hasConfiguration
                                              ? configurationManager.configuration : null
    readonly property QtObject group: typeof configurationGroup !== "undefined" && configurationGroup
                                      ? configurationGroup
                                      : (typeof configurationManager !== "undefined" && configurationManager
                                         && configurationManager.hasConfigurationGroup
                                         ? configurationManager.configurationGroup : null)
    readonly property string filterNameString: filter && filter.name !== "" ? filter.name : qsTr("Filter") + tr.bind
    readonly property string defaultImage: "qrc:/com/zt/beverageseditor/gfx/default_beverage.png"
    readonly property alias imageDialog: imageDialog
    readonly property alias displayNameRow: displayName

    function toast(text) {
        if (typeof guiManager !== "undefined" && guiManager && text !== "")
            guiManager.displayToast(text)
    }

    function markModified() {
        if (filter && filter.status === ProductFilter.NotModified)
            filter.status = ProductFilter.Modified
    }

    function load() {
        nameRow.textFieldText = filter ? filter.name : ""
        displayName.textFieldText = filter ? filter.translatedName : ""
        availableRow.initialValue = filter ? filter.isAvailable : false
        availableRow.reset()
        displayedRow.initialValue = filter ? filter.displayed : false
        displayedRow.reset()
    }

    // The filters and then the display name's translation; false when a store was refused.
    function saveFilter() {
        if (!filter || !configuration)
            return false
        var edited = filter
        var text = displayName.textFieldText
        var saved = configuration.saveProductFilters()
        if (saved) {
            if (editor)
                editor.setCurrentProductFilterTranslatedName(text, edited)
            if (group && group.translationsManager)
                saved = group.translationsManager.save()
        }
        toast(saved ? qsTr("Filter saved") + tr.bind : qsTr("Failed to save filter") + tr.bind)
        return saved
    }

    function discardFilter() {
        if (!filter || !configuration)
            return
        if (filter.status === ProductFilter.New) {
            if (!configuration.deleteProductFilter(filter) && typeof serviceMenuModule !== "undefined"
                    && serviceMenuModule)
                serviceMenuModule.displayDiscardToast(false)
        } else if (filter.status !== ProductFilter.NotModified)
            configuration.loadProductFilters()
    }

    width: parent ? parent.width : 0
    height: column.height
    onFilterChanged: load()
    onVisibleChanged: {
        if (visible)
            load()
        else
            imageDialog.close()
    }

    Connections {
        target: typeof guiManager !== "undefined" ? guiManager : null
        ignoreUnknownSignals: true

        function onCurrentLanguageChanged() {
            displayName.textFieldText = root.filter ? root.filter.translatedName : ""
        }
    }

    Column {
        id: column

        width: parent.width
        spacing: 10

        TechnicalTextFieldRow {
            id: nameRow

            objectName: "filterNameRow"
            width: parent.width
            label: qsTr("Filter name") + tr.bind
            description: qsTr("Unique name identifying filter") + tr.bind
            onTextChangedByUserInRow: {
                if (!root.filter)
                    return
                root.filter.name = textFieldText
                root.markModified()
            }
        }
        TechnicalTextFieldRow {
            id: displayName

            objectName: "filterDisplayName"
            width: parent.width
            label: qsTr("Display name") + tr.bind
            description: qsTr("Filter name shown in User UI") + tr.bind
            onTextChangedByUserInRow: root.markModified()
        }
        TechnicalCheckBoxRow {
            id: availableRow

            objectName: "filterAvailable"
            width: parent.width
            label: qsTr("Available") + tr.bind
            description: qsTr("Check to make this filter available") + tr.bind
            onCheckedChangedByUser: {
                if (!root.filter)
                    return
                root.filter.isAvailable = checked
                root.markModified()
            }
        }
        TechnicalCheckBoxRow {
            id: displayedRow

            objectName: "filterDisplayed"
            width: parent.width
            label: qsTr("Displayed") + tr.bind
            description: qsTr("Check to display this filter") + tr.bind
            onCheckedChangedByUser: {
                if (!root.filter)
                    return
                root.filter.displayed = checked
                root.markModified()
            }
        }
        Column {
            width: parent.width
            spacing: 4

            Text {
                text: qsTr("Image") + tr.bind
                font.pixelSize: 20
            }
            Rectangle {
                width: 300
                height: 200
                color: "#f0f0f0"
                border.color: "#808080"

                Image {
                    id: picture

                    objectName: "filterImagePicture"
                    anchors.fill: parent
                    anchors.margins: 2
                    fillMode: Image.PreserveAspectFit
                    asynchronous: false
                    // The address that failed to load shows the default image in its place.
                    property string failedSource: ""
                    readonly property string wanted: root.filter ? String(root.filter.image) : ""

                    source: wanted !== "" && wanted === failedSource ? root.defaultImage : wanted
                    onStatusChanged: {
                        if (status === Image.Error && String(source) === wanted)
                            failedSource = wanted
                    }
                }
                MouseArea {
                    objectName: "filterImageArea"
                    anchors.fill: parent
                    onClicked: imageDialog.show()
                }
            }
            Text {
                objectName: "filterImageCurrentSize"
                text: qsTr("current size") + tr.bind + ": "
                      + (picture.status === Image.Ready ? picture.sourceSize.width + " x " + picture.sourceSize.height
                                                        : "")
                font.pixelSize: 16
            }
            Text {
                objectName: "filterImageGridSize"
                text: qsTr("grid image size") + tr.bind + ": "
                      + (typeof appLayout !== "undefined" && appLayout && appLayout.imageWidth !== undefined
                         ? appLayout.imageWidth + " x " + appLayout.imageHeight : "")
                font.pixelSize: 16
            }
        }
    }

    ProductImageFileDialog {
        id: imageDialog

        objectName: "filterImageDialog"
        kindTitle: qsTr("Choose an image for filter") + tr.bind
        nameText: root.filter ? root.filter.name : ""
        onAccepted: {
            if (!root.filter)
                return
            root.filter.image = fileUrl
            root.markModified()
        }
    }
}
