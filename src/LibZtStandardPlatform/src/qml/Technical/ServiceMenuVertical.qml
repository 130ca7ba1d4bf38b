import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0

// The technician menu of portrait screens: the navigation column slides in over the page in navigation mode
// (pulled by its grip, closed by a touch on the dark veil over the page or swiped away); the title row carries the
// menu, exit and quit buttons.
ServiceMenuBase {
    id: frame

    readonly property bool exitDimmed: frame.doorOpened && frame.isStaticMenu && frame.currentItem !== null
                                       && frame.currentItem.hierarchyIndex === "0"
    readonly property bool veilClosesColumn: (frame.currentItem !== null && frame.currentItem.isMenuPage)
                                             || isDebugMode

    // The exit button: see the exit rules of the technician menu.
    function exitPressed() {
        if (frame.doorOpened)
            frame.toast(qsTr("Please close the door first"))
        if (!frame.isStaticMenu) {
            frame.exit()
            return
        }
        machine.erogationManager.componentTest = false
        guiManager.serviceMenuModule.isIgnoreInactivityTimer = false
        frame.clearSearch()
        var tree = frame.serviceMenuTree
        if (!tree.canExitCurrentPage(false)) {
            var page = tree.currentPage
            if ((page && page.pageLock.active && page.pageLock.message !== "") || tree.isLockedOnCurrentPage) {
                tree.canExitCurrentPage(true)
                return
            }
            globalConfirmDialog.target = exitConfirmation
            if (tree.isResetNeed) {
                globalConfirmDialog.title = qsTr("Machine need to be reset")
                globalConfirmDialog.text = qsTr("please manual restart machine")
                globalConfirmDialog.showCancelButton = false
            } else {
                globalConfirmDialog.title = qsTr("Discard")
                globalConfirmDialog.text = qsTr("Discard all modifications ?")
            }
            globalConfirmDialog.show()
            return
        }
        discardOrLeave()
    }

    // A modified page is discarded (the menu stays), else the menu is left.
    function discardOrLeave() {
        var page = frame.serviceMenuTree.currentPage
        if (page && page.pageModified) {
            page.discard()
            frame.discard()
            return
        }
        frame.leaveMenu()
    }

    function quitPressed() {
        globalConfirmDialog.target = quitConfirmation
        globalConfirmDialog.title = qsTr("Quit")
        globalConfirmDialog.text = qsTr("Are you sure you want to quit the application ?")
        globalConfirmDialog.show()
    }

    objectName: "serviceMenuVertical"
    headerHeight: 60
    leftLayoutOverlay: true
    leftLayoutWidth: Math.min(400, width)
    leftLayoutSwipeEnabled: true
    // The closed column's grip stands over the page's left edge: the page starts right of it.
    pageLeftMargin: leftLayoutSwipeEnabled ? grip.width + 10 : 10

    titleButtons: [
        ZTButton {
            objectName: "menuButton"
            width: 60
            height: 60
            text: "\u2630"
            onClicked: frame.menuNavigationMode = true
        },
        ZTButton {
            objectName: "exitMenuButton"
            // At least square, and as wide as its word in the technician style's font.
            width: Math.max(60, label.implicitWidth + 20)
            height: 60
            opacity: frame.exitDimmed ? 0.2 : (frame.pageLockActive ? 0.5 : 1)
            text: qsTr("Exit") + tr.bind
            onClicked: frame.exitPressed()
        },
        ZTButton {
            objectName: "quitButton"
            width: Math.max(60, label.implicitWidth + 20)
            height: 60
            visible: guiManager.serviceMenuModule.quitAppAvailable
            text: qsTr("Quit") + tr.bind
            onClicked: frame.quitPressed()
        }
    ]

    rightLayoutChildren: [
        // The dark veil over the page while the column is open; a swipe to the left on it pushes the column away.
        Rectangle {
            objectName: "navigationVeil"
            anchors.fill: parent
            color: "#80000000"
            visible: frame.menuNavigationMode

            MouseArea {
                property real pressX: 0
                property bool swiping: false

                anchors.fill: parent
                onPressed: {
                    pressX = mapToItem(null, mouse.x, mouse.y).x
                    swiping = false
                }
                onPositionChanged: {
                    var x = mapToItem(null, mouse.x, mouse.y).x
                    if (!swiping && pressX - x > Qt.styleHints.startDragDistance && frame.leftLayoutSwipeEnabled) {
                        swiping = true
                        frame.startColumnDrag(x)
                    }
                    frame.dragColumnTo(x)
                }
                onReleased: frame.releaseColumn()
                onCanceled: frame.releaseColumn()
                onClicked: {
                    if (!swiping && frame.veilClosesColumn)
                        frame.menuNavigationMode = false
                }
            }
        }
    ]

    leftLayoutChildren: [
        // The grip at the column's outer edge, with it on screen when the column is closed: dragged, the column
        // follows.
        Rectangle {
            id: grip

            objectName: "navigationGrip"
            x: parent.width
            anchors.verticalCenter: parent.verticalCenter
            width: 30
            height: 120
            visible: frame.leftLayoutSwipeEnabled
            color: "#60737D8C"

            MouseArea {
                property real pressX: 0
                property bool dragging: false

                anchors.fill: parent
                preventStealing: true
                onPressed: {
                    pressX = mapToItem(null, mouse.x, mouse.y).x
                    dragging = false
                }
                onPositionChanged: {
                    // Window positions: the grip moves with the column.
                    var x = mapToItem(null, mouse.x, mouse.y).x
                    if (!dragging && Math.abs(x - pressX) > Qt.styleHints.startDragDistance) {
                        dragging = true
                        frame.startColumnDrag(x)
                    }
                    frame.dragColumnTo(x)
                }
                onReleased: frame.releaseColumn()
                onCanceled: frame.releaseColumn()
            }
        }
    ]

    QtObject {
        id: exitConfirmation

        function confirmed() { frame.discardOrLeave() }
    }

    QtObject {
        id: quitConfirmation

        function confirmed() { guiManager.stopApplication() }
    }
}
