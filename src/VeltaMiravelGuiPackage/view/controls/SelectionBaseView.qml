import QtQuick 2.15

// The base of the product page and of the grids: opens the dispensing page when payment authorises the sale and
// shows the GUI manager's messages.
Item {
    id: view

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    Connections {
        target: payment
        ignoreUnknownSignals: true
        function onPreAuthorizeVendFinished(success) {
            // Every live page hears it: the first push makes the stack busy and the others are ignored.
            if (success && !userSelectionManager.isInJugErogation)
                stack.pushSafe(dispensingComponent)
        }
    }

    PopupBase {
        id: messagePopup

        objectName: "messagePopup"
        visible: guiManager.showMessage
        content: guiManager.showMessageText
        onClosed: guiManager.showMessage = false
    }
}
