import QtQuick 2.15
import QtQuick.Window 2.15

// The application's one window: its content item has the layout's size and is fitted into the window.
Window {
    id: window

    property QtObject appLayout: null

    visible: true
    color: "black"
    minimumWidth: 0

    Item {
        id: mainWindow

        objectName: "mainWindow"
        readonly property real fitScale: {
            if (isBoardPlatform || !window.appLayout || window.appLayout.mainWindowWidth <= 0
                    || window.appLayout.mainWindowHeight <= 0)
                return 1
            return Math.min(window.height / window.appLayout.mainWindowHeight,
                            window.width / window.appLayout.mainWindowWidth, 1)
        }

        width: window.appLayout ? window.appLayout.mainWindowWidth : 0
        height: window.appLayout ? window.appLayout.mainWindowHeight : 0
        anchors.centerIn: parent
        transform: [
            Rotation {
                origin.x: window.appLayout ? window.appLayout.rotationOriginX : 0
                origin.y: window.appLayout ? window.appLayout.rotationOriginY : 0
                angle: window.appLayout ? window.appLayout.rotationAngle : 0
            },
            Scale {
                origin.x: mainWindow.width / 2
                origin.y: mainWindow.height / 2
                xScale: mainWindow.fitScale
                yScale: mainWindow.fitScale
            }
        ]

        // Start-up layers
        FirstUseSetup {
            id: firstUseSetup

            objectName: "firstUseSetup"
            anchors.fill: parent
            visible: guiManager.initLoadingModule.visible && guiManager.initLoadingModule.initMachine
        }

        InitUI {
            id: initUi

            objectName: "initUi"
            anchors.fill: parent
            visible: guiManager.initLoadingModule.visible && !firstUseSetup.visible && guiManager.useNativeGUI
            cpuStateString: guiManager.initLoadingModule.cpuStateString !== ""
                            ? guiManager.initLoadingModule.cpuStateString : qsTr("Starting") + "..." + tr.bind
            initStateString: guiManager.initLoadingModule.stateString !== ""
                             ? guiManager.initLoadingModule.stateString : qsTr("Starting") + "..." + tr.bind
        }

        ForceToFactoryUi {
            id: forceToFactoryUi

            objectName: "forceToFactoryUi"
            anchors.fill: parent
            visible: guiManager.forceToFactoryModule.visible
        }

        // Machine-state dialogs

        // Above every dialog but the toast while the GUI manager has a top-most dialog.
        Rectangle {
            id: modalMask

            readonly property QtObject dialog: guiManager ? guiManager.topMostDialog : null

            objectName: "modalMask"
            z: 100
            anchors.fill: parent
            visible: dialog !== null
            color: dialog ? dialog.modalMaskColor : "black"
            opacity: visible && dialog ? dialog.modalMaskOpacity : 0

            Behavior on opacity {
                enabled: modalMask.dialog !== null && modalMask.dialog.animateDialog
                NumberAnimation { duration: 300; easing.type: Easing.OutExpo }
            }

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.AllButtons
                preventStealing: true
            }
        }

        Rectangle {
            id: toast

            objectName: "toast"
            z: 200
            visible: guiManager ? guiManager.toastVisible : false
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: parent.height / 10
            width: toastText.implicitWidth + 60
            height: toastText.implicitHeight + 30
            radius: height / 2
            color: "#e0303030"

            Text {
                id: toastText

                anchors.centerIn: parent
                color: "white"
                font.pixelSize: 24
                text: guiManager ? guiManager.toastText : ""
            }
        }
    }

    Component.onCompleted: {
        keyBinder.receiver = window
        gGuiEnv.setMainWindow(window)
        gGuiEnv.setMainItem(mainWindow)
        if (!guiManager || guiManager.layoutFile === "")
            return
        var component = Qt.createComponent(guiManager.layoutFile, Component.PreferSynchronous)
        if (component.status !== Component.Ready) {
            console.error("Layout", guiManager.layoutFile, "not loaded:", component.errorString())
            return
        }
        appLayout = component.createObject(window)
        width = appLayout.mainWindowWidth
        height = appLayout.mainWindowHeight
    }
}
