import QtQuick 2.15
import QtWebEngine 1.10
import "qrc:/Zt/Gui"

// The web screen saver: the configured address in a view that takes no input. The view is reloaded once
// when its first load ends and removed when a load fails, leaving the video screen saver.
Rectangle {
    id: root

    readonly property string address: window.webViews ? window.webViews.urlScreenSaver : ""
    // An address without a scheme is a web address, never a file of the application.
    readonly property url page: address === "" || /^[a-zA-Z][a-zA-Z0-9+.-]*:/.test(address)
                                ? address : "http://" + address
    property bool failed: false
    property bool reloaded: false

    objectName: "webScreenSaver"
    color: "black"

    Loader {
        id: viewLoader

        objectName: "webScreenSaverView"
        anchors.fill: parent
        active: !root.failed && root.address !== ""
        sourceComponent: RestrictedWebView {
            objectName: "webScreenSaverPage"
            url: root.page

            onLoadingChanged: function(loadRequest) {
                if (loadRequest.status === WebEngineView.LoadFailedStatus) {
                    root.failed = true
                } else if (loadRequest.status !== WebEngineView.LoadStartedStatus && !root.reloaded) {
                    root.reloaded = true
                    reload()
                }
            }
        }
    }

    Loader {
        objectName: "webScreenSaverFallback"
        anchors.fill: parent
        active: root.failed || root.address === ""
        source: "qrc:/qml/ScreenSaver.qml"
    }

    MouseArea {
        objectName: "webScreenSaverExitArea"
        anchors.fill: parent
        onClicked: guiManager.screenSaverModule.exit()
    }
}
