import QtQuick 2.15
import com.zt.controls 1.0

// The Cancel and Ok buttons of a canister dialog, labelled by the dialog and enabled with it.
Row {
    id: root

    // The enclosing dialog: its buttonCancelLabel, buttonOkLabel and enabled.
    property Item dialog: null
    property real buttonWidth: 250
    property real buttonHeight: 70

    signal cancel()
    signal confirm()

    spacing: 20

    ZTButton {
        objectName: "canisterCancelButton"
        width: root.buttonWidth
        height: root.buttonHeight
        text: root.dialog && root.dialog.buttonCancelLabel !== undefined ? root.dialog.buttonCancelLabel
                                                                        : qsTr("Cancel") + tr.bind
        enabled: root.dialog ? root.dialog.enabled : true
        onClicked: root.cancel()
    }

    ZTButton {
        objectName: "canisterOkButton"
        width: root.buttonWidth
        height: root.buttonHeight
        text: root.dialog && root.dialog.buttonOkLabel !== undefined ? root.dialog.buttonOkLabel
                                                                    : qsTr("Ok") + tr.bind
        enabled: root.dialog ? root.dialog.enabled : true
        onClicked: root.confirm()
    }
}
