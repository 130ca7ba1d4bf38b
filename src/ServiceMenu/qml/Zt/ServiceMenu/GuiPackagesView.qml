import QtQuick 2.15
import com.zt 1.0
import "Components"

// Chooses the GUI package of the customer interface: the packages with their descriptions, an arrow at the
// selected one; Apply selects and stores the touched one, Refresh scans the packages folder again.
BaseView {
    id: root

    readonly property QtObject packages: typeof guiPackageManager !== "undefined" ? guiPackageManager : null

    objectName: "guiPackagesView"
    action: MenuItem.ActionSelectGuiPackages
    title: qsTr("Gui Package") + tr.bind
    subtitle: qsTr("Choose a new gui package template") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_gui.png"
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: page

            property int selectedIndex: -1

            function apply() {
                if (!root.packages || selectedIndex < 0)
                    return
                var applied = root.packages.selectIndex(selectedIndex) && root.packages.save()
                guiManager.serviceMenuModule.displaySaveToast(applied)
                selectedIndex = -1
            }

            function refresh() {
                selectedIndex = -1
                if (root.packages)
                    root.packages.updatePackagesList()
            }

            onPageShown: selectedIndex = -1

            Column {
                width: parent.width
                spacing: 10
                topPadding: 10

                Repeater {
                    model: root.packages ? root.packages.packagesList : []

                    Rectangle {
                        readonly property bool current: root.packages !== null
                                                        && modelData.name === root.packages.packageName

                        objectName: "guiPackage" + index
                        width: parent.width - 40
                        height: 90
                        anchors.horizontalCenter: parent.horizontalCenter
                        color: index === page.selectedIndex ? "#cfe0f5" : (index % 2 ? "#f4f4f4" : "white")
                        border.color: "#C0C0C0"

                        Text {
                            objectName: "currentArrow"
                            anchors.left: parent.left
                            anchors.leftMargin: 15
                            anchors.verticalCenter: parent.verticalCenter
                            visible: parent.current
                            font.pixelSize: 30
                            text: "\u25B6"
                        }
                        Column {
                            anchors.left: parent.left
                            anchors.leftMargin: 60
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter

                            Text {
                                width: parent.width
                                elide: Text.ElideRight
                                font.pixelSize: 26
                                font.bold: true
                                text: modelData.name
                            }
                            Text {
                                width: parent.width
                                elide: Text.ElideRight
                                font.pixelSize: 20
                                text: modelData.description
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: page.selectedIndex = index
                        }
                    }
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 20
                    topPadding: 10

                    TechnicalButton {
                        objectName: "packageApply"
                        width: 260
                        height: 70
                        text: qsTr("Apply") + tr.bind
                        enabled: page.selectedIndex >= 0
                        onClicked: page.apply()
                    }
                    TechnicalButton {
                        objectName: "packageRefresh"
                        width: 260
                        height: 70
                        text: qsTr("Refresh") + tr.bind
                        onClicked: page.refresh()
                    }
                }
            }
        }
    }
}
