import QtQuick 2.15

// The operator's web pages in tabs. The web engine is loaded only when the area first shows a page.
Item {
    id: root

    property QtObject webViews: currentConfig && currentConfig.generalSettings
                                ? currentConfig.generalSettings.webViews : null
    property int activePage: 0
    readonly property int pagesInTotal: webViews ? webViews.listValidUrls.length : 0
    readonly property string activePageUrl: activePage >= 0 && activePage < pagesInTotal
                                            ? webViews.listValidUrls[activePage] : ""
    readonly property bool reloadTriggered: webViews ? webViews.reloaded : false
    readonly property alias webAreaLoader: areaLoader
    readonly property int tabBarHeight: 101

    // A new web view on the current address.
    function reloadPage() {
        areaLoader.active = false
        areaLoader.active = true
    }

    function tabWidth(tab) {
        if (pagesInTotal === 1)
            return 1080
        if (pagesInTotal === 2)
            return 558
        return tab === 1 ? 363 : 395
    }

    function tabX(tab) {
        if (tab === 0)
            return 0
        if (tab === pagesInTotal - 1)
            return width - tabWidth(tab)
        return (width - tabWidth(tab)) / 2
    }

    objectName: "webUI"

    onActivePageUrlChanged: {
        if (webViews)
            webViews.reloaded = false
    }
    onReloadTriggeredChanged: {
        if (reloadTriggered)
            reloadPage()
    }

    Loader {
        id: areaLoader

        objectName: "webAreaLoader"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: tabBar.top
        active: false
        source: "WebArea.qml"

        onLoaded: {
            item.webViews = root.webViews
            item.activePageUrl = ""
            item.activePageUrl = Qt.binding(function() { return root.activePageUrl })
        }
    }

    Item {
        id: tabBar

        objectName: "webTabBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: root.pagesInTotal > 0 ? root.tabBarHeight : 0
        visible: root.pagesInTotal > 0

        Rectangle {
            anchors.fill: parent
            color: "#3C3C3C"
        }

        Repeater {
            model: Math.min(root.pagesInTotal, 3)

            Item {
                id: tab

                readonly property bool active: index === root.activePage

                objectName: "webTab" + index
                x: root.tabX(index)
                width: root.tabWidth(index)
                height: parent.height
                z: active ? 1 : 0

                // The active tab's picture.
                Rectangle {
                    objectName: "webTabActivePicture" + index
                    anchors.fill: parent
                    visible: tab.active
                    color: "white"
                    radius: 12

                    Rectangle {
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        height: 12
                        color: "white"
                    }
                }

                Text {
                    objectName: "webTabLabel" + index
                    anchors.centerIn: parent
                    font.pixelSize: guiCustomization.body2Size
                    font.bold: true
                    color: tab.active ? "black" : "white"
                    text: (index === 0 ? qsTranslate("$User:WebViewsNames", "Web Tab 1")
                                       : index === 1 ? qsTranslate("$User:WebViewsNames", "Web Tab 2")
                                                     : qsTranslate("$User:WebViewsNames", "Web Tab 3")) + tr.bind
                }

                MouseArea {
                    objectName: "webTabArea" + index
                    anchors.fill: parent
                    onClicked: {
                        root.activePage = index
                        root.reloadPage()
                    }
                }
            }
        }

        // Between the two inactive tabs of three.
        Rectangle {
            objectName: "webTabSeparator"
            visible: root.pagesInTotal === 3 && root.activePage !== 1
            x: root.activePage === 0 ? (root.tabX(1) + root.tabWidth(1) + root.tabX(2)) / 2 - width / 2
                                     : (root.tabX(0) + root.tabWidth(0) + root.tabX(1)) / 2 - width / 2
            anchors.verticalCenter: parent.verticalCenter
            width: 3
            height: parent.height - 30
            color: "#9B9B9B"
            z: 2
        }
    }
}
