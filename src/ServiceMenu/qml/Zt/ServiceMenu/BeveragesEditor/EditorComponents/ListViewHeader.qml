import QtQuick 2.15
import "../../Components"

// The head of a product list: the search field, the optional sort button and the row for a new product.
Column {
    id: root

    readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null
    property alias searchText: searchField.text
    property string text: qsTr("New") + tr.bind
    property bool searchVisible: true
    property bool sortVisible: false
    property bool addNewVisible: true
    property bool sortByName: true

    signal newButtonClicked()

    width: parent ? parent.width : 0
    spacing: 5

    Item {
        width: parent.width
        height: 70
        visible: root.searchVisible || root.sortVisible

        Text {
            id: searchLabel

            anchors { left: parent.left; leftMargin: 10; verticalCenter: parent.verticalCenter }
            visible: root.searchVisible
            text: qsTr("Search") + tr.bind
            font.pixelSize: root.technicalStyle && root.technicalStyle.body1FontPixelSize !== undefined
                            ? root.technicalStyle.body1FontPixelSize : 22
        }
        TechnicalTextField {
            id: searchField

            objectName: "listSearchField"
            anchors {
                left: searchLabel.right
                leftMargin: 15
                right: sortButton && sortButton.visible ? sortButton.left : (parent ? parent.right : undefined)
                rightMargin: 10
                verticalCenter: parent.verticalCenter
            }
            height: 60
            visible: root.searchVisible
            keyboardTitle: qsTr("Search") + tr.bind
        }
        Image {
            id: sortButton

            objectName: "listSortButton"
            anchors { right: parent.right; rightMargin: 10; verticalCenter: parent.verticalCenter }
            width: 60
            height: 60
            visible: root.sortVisible
            fillMode: Image.PreserveAspectFit
            source: root.sortByName ? "qrc:/com/zt/beverageseditor/gfx/sortAZ.png"
                                    : "qrc:/com/zt/beverageseditor/gfx/sortDisplay.png"

            MouseArea {
                anchors.fill: parent
                onClicked: root.sortByName = !root.sortByName
            }
        }
    }
    ListViewDelegate {
        objectName: "listNewButton"
        visible: root.addNewVisible
        iconSource: "qrc:/com/zt/beverageseditor/gfx/plusBlueIcon.png"
        iconWidth: 50
        labelText: root.text
        onLabelClicked: {
            if (root.addNewVisible)
                root.newButtonClicked()
        }
    }
}
