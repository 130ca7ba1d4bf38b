import QtQuick 2.15

// The two-button save and discard bar: Discard and Save while the bar is enabled. A tap on its background goes
// no further.
Rectangle {
    id: root

    // The bar's own switch (a modified page), as the four-button bar's.
    property bool enabled: true
    readonly property bool small: typeof appLayout !== "undefined" && appLayout ? appLayout.isSmall === true : false
    readonly property real buttonWidth: small ? 80 : 300

    signal discard()
    signal save()

    implicitHeight: 80
    color: "#E6E6E6"

    MouseArea {
        anchors.fill: parent
    }

    Row {
        objectName: "saveDiscardRow"
        anchors.centerIn: parent
        spacing: root.small ? 10 : 50

        TechnicalButton {
            objectName: "discardButton"
            width: root.buttonWidth
            enabled: root.enabled
            text: qsTr("Discard") + tr.bind
            onClicked: root.discard()
        }
        TechnicalButton {
            objectName: "saveButton"
            width: root.buttonWidth
            enabled: root.enabled
            text: qsTr("Save") + tr.bind
            onClicked: root.save()
        }
    }
}
