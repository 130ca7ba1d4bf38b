import QtQuick 2.15
import com.zt 1.0

// The Wi-Fi signal strength of the machine's network manager as one of three pictures.
Item {
    id: indicator

    readonly property int strength: machine && machine.networkManager ? machine.networkManager.wifiSignalStrength
                                                                      : NetworkManager.High

    objectName: "wifiIndicator"
    width: 60
    height: 40

    Image {
        id: picture

        objectName: "wifiImage"
        anchors.centerIn: parent
        source: {
            if (indicator.strength === NetworkManager.Low)
                return "images/statusbar/wifi_low.png"
            if (indicator.strength === NetworkManager.Medium)
                return "images/statusbar/wifi_medium.png"
            return "images/statusbar/wifi_high.png"
        }
    }
}
