import QtQuick 2.15
import com.zt 1.0

// Above the footer in direct selection: the way back to the categories.
Rectangle {
    id: banner

    property Item shell: null

    width: 1080
    height: 50
    color: "#263238"
    visible: shell !== null && shell.configuration !== null && shell.hasSelectionMode(GuiManager.Category)
             && guiManager.selectionMode === GuiManager.Direct && shell.currentPageName === shell.productListObjectName

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 40
        anchors.verticalCenter: parent.verticalCenter

        Text {
            color: "white"
            font.family: "Open Sans"
            font.pixelSize: 18
            font.bold: true
            text: qsTr("Discover all the products") + tr.bind
        }
        Text {
            color: "#b0bec5"
            font.family: "Open Sans"
            font.pixelSize: 14
            text: qsTr("Customize your drink") + tr.bind
        }
    }

    Rectangle {
        objectName: "categorySelectionButton"
        anchors.right: parent.right
        anchors.rightMargin: 40
        anchors.verticalCenter: parent.verticalCenter
        width: 300
        height: 44
        radius: height / 2
        color: categoryMouse.pressed ? "#5a5a5a" : "#1f1f1f"
        border.color: "#00ffe4"

        Row {
            anchors.centerIn: parent
            spacing: 8

            Text {
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Dancing Script"
                font.pixelSize: 24
                color: "#00ffe4"
                text: qsTr("mode") + tr.bind
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Open Sans"
                font.pixelSize: 15
                font.bold: true
                color: "white"
                text: qsTr("SELECTION BY CATEGORIES") + tr.bind
            }
        }
        MouseArea {
            id: categoryMouse

            anchors.fill: parent
            onClicked: {
                if (banner.shell.configuration.categories.length > 0)
                    guiManager.selectionMode = GuiManager.Category
            }
        }
    }
}
