import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The user manual's QR codes, each with its title above it, for the technician's phone.
BaseView {
    id: root

    readonly property QtObject manual: typeof userManual !== "undefined" ? userManual : null

    objectName: "manualQRCode"
    action: MenuItem.ActionManualQRCode
    title: qsTr("Manual QR Code") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_option.png"
    saveDiscardVisible: false

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property int labelPixelSize: typeof techStyle !== "undefined" && techStyle
                                                  ? techStyle.body1FontPixelSize : 20
            readonly property color textColor: typeof techStyle !== "undefined" && techStyle ? techStyle.darkColor1
                                                                                             : "black"

            objectName: "manualQRCodeBody"

            Flow {
                objectName: "qrCodeCells"
                width: parent.width
                spacing: 30
                padding: 20

                Repeater {
                    model: root.manual ? root.manual.qrCodes : []

                    Column {
                        objectName: "qrCodeCell" + index
                        width: 320
                        spacing: 10

                        Text {
                            objectName: "qrCodeTitle"
                            width: parent.width
                            visible: modelData.title !== ""
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            font.pixelSize: page.labelPixelSize
                            color: page.textColor
                            text: modelData.title
                        }
                        Image {
                            objectName: "qrCodeImage"
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 300
                            height: 300
                            visible: modelData.qrCodeData !== ""
                            fillMode: Image.PreserveAspectFit
                            smooth: false
                            source: modelData.qrCodeData !== "" ? "image://qrcodeimage/" + modelData.qrCodeData : ""
                        }
                    }
                }
            }
        }
    }
}
