import QtQuick 2.15

// One drawn canister: a rounded box in its colour (faded in from white on each change) with its name, the brand
// box at the top right, the canister image box and the "NI" button. With the ingredients menu the brand and image
// boxes do not react. A checked, checkable canister shows the selection arrow under it.
Item {
    id: root

    // The canister drawn, for its visibility when not forced visible.
    property QtObject canister: null
    property string text: ""
    property color backgroundColor: "white"
    property url brandImage: ""
    property url canisterImage: ""
    property var exclusiveGroup: null
    property bool checked: false
    property bool checkable: false
    property bool forceVisible: true
    property bool isOnDoor: false
    property bool showBrand: false
    property bool showClearBrand: false
    property bool showCanisterImage: false
    property int borderWidth: 2
    property bool isBorderBlack: false
    property bool isNoLeftMargin: false
    property bool isNoRightMargin: false
    property bool hasIngredientMenu: false
    property bool showNutritionalInfo: false
    readonly property real sideMargin: 4
    readonly property real arrowHeight: 30
    readonly property bool darkBackground: typeof guiManager !== "undefined" && guiManager
                                           ? guiManager.isColorDark(String(backgroundColor)) : false

    signal clicked()
    signal toggled(bool checked)
    signal brandClicked()
    signal canisterImageClicked()
    signal clearBrandClicked()
    signal clearCanisterImageClicked()
    signal nutritionalInfoClicked()

    // Whether an address names a picture: not none, nor the "//" of a deleted one (resolved by the engine against
    // the page's address, "qrc://").
    function shows(address) {
        var text = String(address)
        return text !== "" && !/^([a-z]+:)?\/\/$/.test(text)
    }

    function tap() {
        if (checkable && !checked) {
            checked = true
            if (exclusiveGroup && exclusiveGroup.current !== undefined)
                exclusiveGroup.current = root
            toggled(checked)
        }
        clicked()
    }

    visible: forceVisible || (canister !== null && canister.isVisible)
    width: 140
    height: 300
    onBackgroundColorChanged: fade.restart()

    Rectangle {
        id: box

        objectName: "canisterBox"
        anchors.top: parent.top
        anchors.bottom: arrow.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: root.isNoLeftMargin ? 0 : root.sideMargin
        anchors.rightMargin: root.isNoRightMargin ? 0 : root.sideMargin
        radius: 12
        border.width: root.borderWidth
        border.color: root.isBorderBlack ? "black" : "#808080"
        Component.onCompleted: color = root.backgroundColor

        ColorAnimation {
            id: fade

            target: box
            property: "color"
            from: "white"
            to: root.backgroundColor
            duration: 600
        }

        MouseArea {
            objectName: "canisterArea"
            anchors.fill: parent
            onClicked: root.tap()
        }

        Rectangle {
            id: brandBox

            objectName: "canisterBrandArea"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 6
            width: parent.width * 0.6
            height: width * 0.58
            visible: root.showBrand
            color: "#ffffff"
            border.color: "#a0a0a0"
            radius: 4

            Image {
                anchors.fill: parent
                anchors.margins: 2
                source: root.shows(root.brandImage) ? root.brandImage : ""
                fillMode: Image.PreserveAspectFit
                asynchronous: false
                cache: false
            }

            MouseArea {
                anchors.fill: parent
                enabled: !root.hasIngredientMenu
                onClicked: root.brandClicked()
            }
        }

        Rectangle {
            objectName: "clearBrandButton"
            anchors.top: brandBox.bottom
            anchors.right: brandBox.right
            anchors.topMargin: 2
            width: 34
            height: 34
            radius: 17
            visible: root.showBrand && root.showClearBrand
            color: "#d0d0d0"

            Text {
                anchors.centerIn: parent
                text: "X"
                font.pixelSize: 18
                font.bold: true
            }

            MouseArea {
                anchors.fill: parent
                enabled: !root.hasIngredientMenu
                onClicked: root.clearBrandClicked()
            }
        }

        Text {
            objectName: "canisterName"
            anchors.centerIn: parent
            width: parent.width - 12
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.text
            color: root.darkBackground ? "white" : "black"
            font.pixelSize: 20
            font.bold: true
        }

        Rectangle {
            id: imageBox

            objectName: "canisterImageArea"
            anchors.bottom: niButton.top
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottomMargin: 6
            width: parent.width * 0.7
            height: width * 0.7
            visible: root.showCanisterImage
            color: "#ffffff"
            border.color: "#a0a0a0"
            radius: 4

            Image {
                anchors.fill: parent
                anchors.margins: 2
                source: root.shows(root.canisterImage) ? root.canisterImage : ""
                fillMode: Image.PreserveAspectFit
                cache: false
            }

            MouseArea {
                anchors.fill: parent
                enabled: !root.hasIngredientMenu
                onClicked: root.canisterImageClicked()
            }
        }

        Rectangle {
            objectName: "clearCanisterImageButton"
            anchors.top: imageBox.top
            anchors.left: imageBox.right
            anchors.leftMargin: 2
            width: 30
            height: 30
            radius: 15
            visible: root.showCanisterImage
            color: "#d0d0d0"

            Text {
                anchors.centerIn: parent
                text: "X"
                font.pixelSize: 16
                font.bold: true
            }

            MouseArea {
                anchors.fill: parent
                enabled: !root.hasIngredientMenu
                onClicked: root.clearCanisterImageClicked()
            }
        }

        Rectangle {
            id: niButton

            objectName: "nutritionalInfoButton"
            anchors.bottom: parent.bottom
            anchors.right: parent.right
            anchors.margins: 6
            width: 50
            height: root.showNutritionalInfo ? 34 : 0
            visible: root.showNutritionalInfo
            color: "#3a6ea5"
            radius: 4

            Text {
                anchors.centerIn: parent
                text: "NI"
                color: "white"
                font.pixelSize: 18
                font.bold: true
            }

            MouseArea {
                anchors.fill: parent
                onClicked: root.nutritionalInfoClicked()
            }
        }

        Rectangle {
            objectName: "doorMark"
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.margins: 6
            width: 24
            height: 24
            radius: 4
            visible: root.isOnDoor
            color: "#f29400"
        }
    }

    Image {
        id: arrow

        objectName: "selectionArrow"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        height: root.arrowHeight
        width: root.arrowHeight
        fillMode: Image.PreserveAspectFit
        source: "qrc:/com/zt/beverageseditor/gfx/upSelectionArrow.png"
        visible: root.checkable && root.checked
    }
}
