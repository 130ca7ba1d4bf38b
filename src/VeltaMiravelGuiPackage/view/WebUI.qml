import QtQuick 2.15

// The operator's web pages in tabs.
Item {
    id: webUi

    readonly property QtObject webViews: window.webViews

    function reloadPage() {
    }
}
