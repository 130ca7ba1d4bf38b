import QtQuick 2.15
import QtQuick.Window 2.15
import com.zt 1.0
import com.zt.controls 1.0
import com.zt.dialogs 1.0
import "../Components"

// The touch-screen test: a full-screen drawing surface over the program, without the status bar; its red corner
// opens the test's menu (clean, mark the areas that do not answer, save a screenshot into the touch-test folder,
// leave).
BaseView {
    id: root

    // The item the surface covers: the program's main item, else the window's content.
    property Item fingerPaintParent: typeof mainItem !== "undefined" && mainItem ? mainItem : null

    objectName: "testTouchScreen"
    action: MenuItem.ActionTestTouchScreen
    title: qsTr("Touch screen test") + tr.bind
    subtitle: qsTr("Test for touch screen") + tr.bind

    content: TechnicalPageContent {
        id: body

        property bool statusBarWasVisible: true
        readonly property QtObject menuModule: typeof guiManager !== "undefined" && guiManager
                                               ? guiManager.serviceMenuModule : null

        function ask() {
            globalConfirmDialog.title = qsTr("Touch screen test") + tr.bind
            globalConfirmDialog.text = qsTr("Are you sure to perform Touch screen test?") + tr.bind
            globalConfirmDialog.target = startConfirmation
            globalConfirmDialog.show()
        }

        function openSurface() {
            var cover = root.fingerPaintParent ? root.fingerPaintParent
                                               : (root.Window.window ? root.Window.window.contentItem : null)
            if (!cover)
                return
            surface.parent = cover
            clean()
            surface.marking = false
            if (menuModule) {
                statusBarWasVisible = menuModule.statusBarVisible
                menuModule.statusBarVisible = false
            }
            surface.visible = true
        }

        function closeSurface() {
            touchDialog.close()
            if (!surface.visible)
                return
            surface.visible = false
            if (menuModule)
                menuModule.statusBarVisible = statusBarWasVisible
        }

        function clean() {
            drawing.clear()
            marks.clear()
        }

        function screenshotFile() {
            var folder = typeof TouchTestPath !== "undefined" ? TouchTestPath : ""
            return folder + "touchtest_" + Qt.formatDateTime(new Date(), "yyyyMMdd_hhmmss_zzz") + ".png"
        }

        // The surface as drawn, without the menu.
        function saveScreenshot() {
            touchDialog.close()
            var file = screenshotFile()
            var started = surface.grabToImage(function(result) {
                guiManager.displayToast(result.saveToFile(file) ? qsTr("Screenshot saved") + tr.bind
                                                                : qsTr("Failed to save Screenshot") + tr.bind)
            })
            if (!started)
                guiManager.displayToast(qsTr("Failed to save Screenshot") + tr.bind)
        }

        onPageHidden: closeSurface()
        onPageDestruction: closeSurface()

        QtObject {
            id: startConfirmation

            function confirmed() { body.openSurface() }
        }

        TechnicalButtonRow {
            objectName: "performTouchScreenTest"
            width: parent.width
            buttonText: qsTr("Perform Touch Screen Test") + tr.bind
            onClicked: body.ask()
        }

        Item {
            id: surface

            // The drawing goes to the marks layer: broad translucent strokes over the areas that do not answer.
            property bool marking: false

            objectName: "touchScreenSurface"
            parent: null
            anchors.fill: parent
            z: 1000
            visible: false

            ZTTouchDraw {
                id: drawing

                objectName: "touchDrawing"
                anchors.fill: parent
                enabled: !surface.marking
            }

            ZTTouchDraw {
                id: marks

                objectName: "touchMarks"
                anchors.fill: parent
                enabled: surface.marking
                backgroundColor: "transparent"
                lineColor: "#80ff0000"
                lineWidth: 60
            }

            TechnicalButton {
                objectName: "touchTestMenu"
                anchors.top: parent.top
                anchors.right: parent.right
                width: 80
                height: 80
                normalColor: "red"
                text: "X"
                onClicked: touchDialog.show()
            }

            ZTDialogBase {
                id: touchDialog

                objectName: "touchTestDialog"
                title: qsTr("Touch screen test") + tr.bind
                width: 600
                height: 520

                Column {
                    anchors.centerIn: parent
                    spacing: 12

                    TechnicalButton {
                        objectName: "cleanScreen"
                        width: 500
                        text: qsTr("Clean Screen") + tr.bind
                        onClicked: {
                            body.clean()
                            surface.marking = false
                            touchDialog.close()
                        }
                    }

                    TechnicalButton {
                        objectName: "markArea"
                        width: 500
                        text: qsTr("Mark area") + tr.bind
                        onClicked: {
                            surface.marking = true
                            touchDialog.close()
                        }
                    }

                    TechnicalButton {
                        objectName: "saveScreenshot"
                        width: 500
                        text: qsTr("Save screenshot") + tr.bind
                        onClicked: body.saveScreenshot()
                    }

                    TechnicalButton {
                        objectName: "backToApplication"
                        width: 500
                        text: qsTr("Go back to Machine Application") + tr.bind
                        onClicked: body.closeSurface()
                    }

                    TechnicalButton {
                        objectName: "backToTouchScreenTest"
                        width: 500
                        text: qsTr("Go back to Touchscreen Test") + tr.bind
                        onClicked: touchDialog.close()
                    }
                }
            }
        }
    }
}
