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

    // Follows the manager's flag; closed here (its button, its time), it clears the flag.
    PopupBase {
        id: messagePopup

        objectName: "messagePopup"
        content: guiManager.showMessageText
        onClosed: guiManager.showMessage = false
        Component.onCompleted: {
            if (guiManager.showMessage)
                show()
        }
    }

    Connections {
        target: guiManager
        function onShowMessageChanged() {
            if (guiManager.showMessage)
                messagePopup.show()
            else
                messagePopup.hide()
        }
    }
}
