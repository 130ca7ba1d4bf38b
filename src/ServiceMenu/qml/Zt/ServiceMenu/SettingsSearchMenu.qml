import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "Components"

// The results of a search in the technician menu: one entry button per result (translated name, hierarchy
// index, translated subtitle, icon), enabled while the result is available. A tap, when the current page may be
// left, gives the result's hierarchy.
Item {
    id: root

    // The results: entries with name, hierarchy, subtitle, iconSource and available.
    property var model: []
    property int buttonHeight: 100
    property int spacing: 5
    readonly property QtObject tree: typeof serviceMenuTree !== "undefined" ? serviceMenuTree : null

    signal selectedHierarchy(string hierarchy)

    function entryTapped(button, entry) {
        if (!entry || (root.tree && !root.tree.canExitCurrentPage()))
            return
        button.checked = false
        root.selectedHierarchy(String(entry.hierarchy))
    }

    implicitHeight: results.contentHeight

    ListView {
        id: results

        objectName: "searchResults"
        anchors.fill: parent
        clip: true
        spacing: root.spacing
        model: root.model
        boundsBehavior: Flickable.StopAtBounds

        delegate: ServiceMenuButton {
            id: resultButton

            readonly property var entry: typeof modelData !== "undefined" ? modelData : model

            objectName: "searchResult" + index
            width: results.width
            // Higher where the subtitle and the hierarchy index need it.
            height: Math.max(root.buttonHeight, implicitHeight)
            checkable: true
            enabled: entry.available === true
            text: qsTr(entry.name) + tr.bind
            bottomLabel: String(entry.hierarchy)
            subtitle: entry.subtitle ? qsTr(entry.subtitle) + tr.bind : ""
            iconSource: entry.iconSource ? entry.iconSource : ""
            onClicked: root.entryTapped(resultButton, entry)
        }

        footer: Image {
            objectName: "searchResultsEnd"
            width: results.width
            source: "qrc:/menuTransparency.png"
            fillMode: Image.PreserveAspectFit
        }
    }
}
