import QtQuick 2.15
import com.zt 1.0

// The machine's supplies and units as a row of buttons, each toasting its state when pressed, then the Wi-Fi
// signal while the Wi-Fi is connected. Coffee, espresso group and grinders do not exist on full-instant machines.
Row {
    id: statusBar

    readonly property bool fullInstant: guiSettings ? guiSettings.isFullInstant : false
    readonly property bool wifiConnected: machine && machine.networkManager
                                          ? machine.networkManager.wifiConnectionStatus === NetworkManager.Connected
                                          : false

    component StatusButton: Item {
        id: button

        property string icon
        property bool failing: false
        property string okText
        property string failureText
        readonly property string stateText: failing ? failureText : okText

        width: 60
        height: 40

        Image {
            objectName: button.objectName + "Image"
            anchors.centerIn: parent
            source: "images/statusbar/" + button.icon + (button.failing ? "_ko.png" : "_ok.png")
        }

        MouseArea {
            anchors.fill: parent
            onClicked: guiManager.displayToast(button.stateText)
        }
    }

    component Separator: Item {
        width: 9
        height: 40

        Rectangle {
            anchors.centerIn: parent
            width: 1
            height: 28
            color: "#607d8b"
        }
    }

    objectName: "machineStatusBar"
    height: 40

    StatusButton {
        objectName: "waterButton"
        icon: "water"
        failing: machine ? machine.emptyWaterState : false
        okText: qsTr("Water level OK") + tr.bind
        failureText: qsTr("No water") + tr.bind
    }

    Separator {
        visible: coffeeButton.visible
    }

    StatusButton {
        id: coffeeButton

        objectName: "coffeeButton"
        visible: !statusBar.fullInstant
        icon: "coffee"
        failing: machine ? machine.emptyCoffeeState : false
        okText: qsTr("Coffee level OK") + tr.bind
        failureText: qsTr("No coffee") + tr.bind
    }

    Separator {}

    StatusButton {
        objectName: "powderButton"
        icon: "powder"
        failing: machine ? machine.emptyPowderDosersState : false
        okText: qsTr("Powder level OK") + tr.bind
        failureText: qsTr("No powder") + tr.bind
    }

    Separator {
        visible: espressoGroupButton.visible
    }

    StatusButton {
        id: espressoGroupButton

        objectName: "espressoGroupButton"
        visible: !statusBar.fullInstant
        icon: "espressogroup"
        failing: machine ? machine.espressoGroupState : false
        okText: qsTr("Espresso group OK") + tr.bind
        failureText: qsTr("Espresso group failure") + tr.bind
    }

    Separator {
        visible: grindersButton.visible
    }

    StatusButton {
        id: grindersButton

        objectName: "grindersButton"
        visible: !statusBar.fullInstant
        icon: "grinders"
        failing: machine ? machine.grindersState : false
        okText: qsTr("Grinders OK") + tr.bind
        failureText: qsTr("Grinders failure") + tr.bind
    }

    Separator {
        visible: wifi.visible
    }

    WifiIndicator {
        id: wifi

        visible: statusBar.wifiConnected
    }
}
