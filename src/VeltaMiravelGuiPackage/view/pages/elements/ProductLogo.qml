import QtQuick 2.15

// The brand logo of the beverage's recipe: a change fades the old logo out while the new one fades in; with
// several logos it steps through them every 2000 ms while visible.
Item {
    id: root

    property QtObject beverage: null
    property QtObject recipe: null
    readonly property bool real: beverage !== null && !beverage.isFake && recipe !== null
    readonly property var logos: real && recipe.logoUrlList ? recipe.logoUrlList : []
    property int logoIndex: 0
    readonly property url source: !real ? "" : logos.length > 1 ? logos[logoIndex % logos.length] : recipe.logoUrl
    readonly property alias cycleTimer: cycle

    objectName: "productLogo"
    width: appLayout ? appLayout.logoWidth : 120
    height: appLayout ? appLayout.logoHeight : 70

    onSourceChanged: {
        previous.source = current.source
        previous.opacity = 1
        current.source = source
        current.opacity = 0
        fadeOut.restart()
        fadeIn.restart()
    }
    onLogosChanged: logoIndex = 0

    Image {
        id: previous

        objectName: "productLogoPrevious"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
        opacity: 0
    }

    Image {
        id: current

        objectName: "productLogoImage"
        anchors.fill: parent
        fillMode: Image.PreserveAspectFit
    }

    NumberAnimation {
        id: fadeOut

        target: previous
        property: "opacity"
        from: 1
        to: 0.1
        duration: 350
        onFinished: previous.opacity = 0
    }

    NumberAnimation {
        id: fadeIn

        target: current
        property: "opacity"
        from: 0
        to: 1
        duration: 400
    }

    Timer {
        id: cycle

        objectName: "productLogoTimer"
        interval: 2000
        repeat: true
        running: root.visible && root.logos.length > 1
        onTriggered: root.logoIndex = (root.logoIndex + 1) % root.logos.length
    }

    Component.onCompleted: {
        current.source = source
        current.opacity = 1
    }
}
