import QtQuick 2.15

// A canister of the layout picture above the box of its arrow, the way its powder goes. The arrow image is the
// layout helper's for the canister's output, fetched again on every layout change while the delegate shows; a
// new image fades the old one out first. takeInitialValue() makes the shown image the initial one.
Item {
    id: root

    property QtObject canister: null
    property string extraCanisterInfo: ""
    property bool isArrowClickable: false
    property bool isArrowModified: false
    property bool isCanisterClickable: false
    property bool isEspressoLeft: false
    property bool isEspressoRight: false
    property string initialArrowValue: ""
    property string arrowValue: ""
    property color arrowBackgroundColor: isArrowClickable ? "light yellow" : "white"
    readonly property bool arrowModified: arrowValue !== initialArrowValue
    property bool isCanisterNullVisible: false
    property bool isArrowVisible: true
    property int canisterDelegateWidth: 120
    property int margin: 5
    property int idx: -1

    readonly property QtObject helper: typeof beveragesEditor !== "undefined" && beveragesEditor
                                       ? beveragesEditor.physicalLayoutHelper : null
    readonly property string canisterText: {
        if (!canister)
            return isCanisterClickable ? qsTr("Click to add") + tr.bind : ""
        var type = typeof canister.canisterTypeToString === "function" ? canister.canisterTypeToString() : ""
        return type + extraCanisterInfo + tr.bind
    }
    // The image the arrow goes to once the fade is over.
    property string pendingArrowValue: ""

    signal canisterClicked()
    signal arrowClicked()

    function fetchArrow() {
        if (!helper || !canister)
            return ""
        return helper.getArrowDirection(canister.physicalOutput)
    }

    // Shows the helper's current image, fading when it changes; without fade when asked or not shown.
    function refreshArrow(animated) {
        var image = fetchArrow()
        if (image === arrowValue && !arrowFade.running)
            return
        if (!animated || !visible) {
            arrowFade.stop()
            arrowImage.opacity = 1
            arrowValue = image
            return
        }
        pendingArrowValue = image
        if (!arrowFade.running)
            arrowFade.start()
    }

    function takeInitialValue() {
        initialArrowValue = arrowValue
    }

    visible: canister !== null || isCanisterNullVisible
    width: canisterDelegateWidth + 2 * margin
    height: canisterBox.height + (isArrowVisible ? arrowBox.height + margin : 0) + 2 * margin

    onCanisterChanged: refreshArrow(false)
    onVisibleChanged: {
        if (visible)
            refreshArrow(false)
    }
    Component.onCompleted: refreshArrow(false)

    Connections {
        target: root.helper
        ignoreUnknownSignals: true

        // The canister bindings follow the same signal: read once they are done.
        function onPhysicalLayoutChanged() {
            if (root.visible)
                Qt.callLater(root.refreshArrow, true)
        }
    }

    Rectangle {
        id: canisterBox

        objectName: "canisterBox"
        x: root.margin
        y: root.margin
        width: root.canisterDelegateWidth
        height: 110
        color: root.isCanisterClickable && root.canister ? root.canister.color : "white"
        border.color: "black"
        border.width: root.isCanisterClickable ? 3 : 1

        // The joins of the espresso group's two canisters.
        Rectangle {
            visible: root.isEspressoLeft
            anchors.left: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: root.margin * 2
            height: 6
            color: "black"
        }
        Rectangle {
            visible: root.isEspressoRight
            anchors.right: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: root.margin * 2
            height: 6
            color: "black"
        }

        Text {
            objectName: "canisterText"
            anchors.fill: parent
            anchors.margins: 4
            text: root.canisterText
            color: "black"
            font.pixelSize: 18
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }

        MouseArea {
            objectName: "canisterArea"
            anchors.fill: parent
            enabled: root.isCanisterClickable
            onClicked: root.canisterClicked()
        }
    }

    Rectangle {
        id: arrowBox

        objectName: "arrowBox"
        anchors.top: canisterBox.bottom
        anchors.topMargin: root.margin
        anchors.horizontalCenter: canisterBox.horizontalCenter
        width: 70
        height: 70
        visible: root.isArrowVisible && root.canister !== null
        color: root.arrowBackgroundColor
        border.color: root.arrowModified || root.isArrowModified ? "red" : "black"
        border.width: root.isArrowClickable ? 3 : 1

        Image {
            id: arrowImage

            objectName: "arrowImage"
            anchors.fill: parent
            anchors.margins: 6
            fillMode: Image.PreserveAspectFit
            source: root.arrowValue
        }

        MouseArea {
            objectName: "arrowArea"
            anchors.fill: parent
            enabled: root.isArrowClickable
            onClicked: root.arrowClicked()
        }
    }

    SequentialAnimation {
        id: arrowFade

        NumberAnimation {
            target: arrowImage
            property: "opacity"
            to: 0
            duration: 100
        }
        ScriptAction {
            script: {
                root.arrowValue = root.pendingArrowValue
                arrowImage.opacity = 1
            }
        }
    }
}
