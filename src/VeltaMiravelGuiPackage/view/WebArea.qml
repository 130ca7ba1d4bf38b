import QtQuick 2.15
import QtWebEngine 1.10
import "qrc:/Zt/Gui"

// One operator page in a view that takes no input. A load that fails or stops reloads the area once (through
// the web-view settings' reload flag) and is an error the second time.
Rectangle {
    id: root

    property string activePageUrl: ""
    property bool isPageLoading: true
    property bool isPageError: false
    property string loadingPercentage: "0"
    // The web-view settings whose reload flag this area sets.
    property QtObject webViews: null

    function loadEnded() {
        isPageLoading = false
        if (webViews && !webViews.reloaded)
            webViews.reloaded = true
        else
            isPageError = true
    }

    objectName: "webPage"
    color: "black"

    RestrictedWebView {
        id: view

        objectName: "webPageView"
        anchors.fill: parent
        visible: !statusText.visible
        url: root.activePageUrl

        onLoadProgressChanged: root.loadingPercentage = loadProgress.toString()
        onLoadingChanged: function(loadRequest) {
            if (root.activePageUrl === "")
                return
            switch (loadRequest.status) {
            case WebEngineView.LoadStartedStatus:
                root.isPageLoading = true
                root.isPageError = false
                break
            case WebEngineView.LoadSucceededStatus:
                root.isPageLoading = false
                break
            default:
                root.loadEnded()
                break
            }
        }
    }

    Text {
        id: statusText

        objectName: "webPageStatus"
        anchors.centerIn: parent
        visible: root.activePageUrl !== "" && (root.isPageLoading || root.isPageError)
        color: "white"
        font.pointSize: 30
        horizontalAlignment: Text.AlignHCenter
        text: root.isPageError
              //: Failed loading message in web views
              ? qsTr("Failed loading page") + tr.bind
              //: Loading message in web views
              : qsTr("Loading %1%").arg(root.loadingPercentage) + tr.bind
    }

    Rectangle {
        objectName: "webPageFade"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 80
        gradient: Gradient {
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 1.0; color: "#CC000000" }
        }
    }
}
