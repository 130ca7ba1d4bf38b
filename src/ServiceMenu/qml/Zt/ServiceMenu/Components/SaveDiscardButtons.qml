import QtQuick 2.15

// The save and discard bar of the menu frame: Back (while the bar is not enabled, that is while nothing is
// modified), Discard, Save and Save As. A tap on its background goes no further.
Rectangle {
    id: root

    // The bar's own switch (a modified page): the Back button works while it is off, so it is not the item's.
    property bool enabled: true
    property bool saveButtonEnabled: true
    property bool saveAsVisible: false
    property bool goBackVisible: false
    property bool goBackEnabled: true
    readonly property bool small: typeof appLayout !== "undefined" && appLayout ? appLayout.isSmall === true : false
    readonly property real sideMargin: 10
    readonly property real buttonSpacing: small ? 10 : 50
    readonly property int buttonCount: 2 + (goBackVisible ? 1 : 0) + (saveAsVisible ? 1 : 0)
    // The buttons share the bar's width, each at most its layout's width.
    readonly property real buttonWidth: Math.max(0, Math.min(small ? 80 : 300,
                                                             (width - 2 * sideMargin
                                                              - (buttonCount - 1) * buttonSpacing) / buttonCount))

    signal save()
    signal discard()
    signal saveAs()
    signal goBack()

    implicitHeight: 80
    color: "#E6E6E6"

    MouseArea {
        anchors.fill: parent
    }

    Row {
        anchors.centerIn: parent
        objectName: "saveDiscardRow"
        spacing: root.buttonSpacing

        TechnicalButton {
            objectName: "goBackButton"
            width: root.buttonWidth
            visible: root.goBackVisible
            enabled: !root.enabled && root.goBackEnabled
            iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_left.png"
            text: qsTr("Back") + tr.bind
            onClicked: root.goBack()
        }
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
            enabled: root.enabled && root.saveButtonEnabled
            text: qsTr("Save") + tr.bind
            onClicked: root.save()
        }
        TechnicalButton {
            objectName: "saveAsButton"
            width: root.buttonWidth
            visible: root.saveAsVisible
            enabled: root.enabled
            text: qsTr("Save As") + tr.bind
            onClicked: root.saveAs()
        }
    }
}
