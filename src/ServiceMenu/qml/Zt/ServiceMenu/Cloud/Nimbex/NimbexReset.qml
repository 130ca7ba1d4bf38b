import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "../../Components"

// Imports new Astarte credentials from a ".txt" file on the USB stick; a successful import reboots the system.
ConfigurationView {
    id: root

    readonly property QtObject nimbex: typeof Nimbex !== "undefined" && Nimbex ? Nimbex : null
    readonly property var nimbexSettings: currentConfig ? currentConfig.nimbexSettings : null
    readonly property QtObject files: typeof fileSystemUtility !== "undefined" ? fileSystemUtility : null
    readonly property bool usbAvailable: files !== null && files.usbDeviceAvailable
    // The wait between a successful import and the reboot.
    property int rebootDelay: 5000

    objectName: "nimbexReset"
    action: MenuItem.ActionNimbexReset
    title: qsTr("Nimbex Hub reset") + tr.bind
    subtitle: qsTr("Import new Astarte credentials secret to reset the Astarte sdk and reinstate the connection with the cloud")
              + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: false
    hidden: nimbex === null
    availabilityCondition: hasConfiguration && nimbex !== null

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property bool nimbexEnabled: root.nimbexSettings !== null && root.nimbexSettings.enabled
            readonly property bool noDeviceId: root.nimbexSettings === null || root.nimbexSettings.deviceId === ""
            readonly property bool importShown: !nimbexEnabled && !noDeviceId

            function askImport() {
                globalConfirmDialog.title = qsTr("Import new Astarte credentials secret") + tr.bind
                globalConfirmDialog.text = qsTr("You should only do that if you are not able to establish the connection with the cloud.\n After the import a reboot will start.\n Do you want to continue?")
                                           + tr.bind
                globalConfirmDialog.target = page
                globalConfirmDialog.show()
            }

            // The import question's answer: the import runs behind the please-wait panel, on the next turn.
            function confirmed() {
                root.showPleaseWait()
                importTimer.restart()
            }

            function runImport() {
                var error = root.nimbexSettings ? root.nimbexSettings.importCredentialsSecret(browser.selectedFile)
                                                : qsTr("Import failed") + tr.bind
                root.hidePleaseWait()
                if (error !== "") {
                    guiManager.displayToast(error)
                    return
                }
                guiManager.displayToast(qsTr("Credentials secret imported, you can try to reactivate Nimbex Hub after the reboot")
                                        + tr.bind)
                rebootTimer.restart()
            }

            objectName: "nimbexResetBody"

            Timer {
                id: importTimer

                interval: 10
                onTriggered: page.runImport()
            }
            Timer {
                id: rebootTimer

                objectName: "nimbexRebootTimer"
                interval: root.rebootDelay
                onTriggered: machine.rebootManager.rebootSystem()
            }

            Column {
                width: parent.width
                spacing: root.vSpacing

                Text {
                    objectName: "nimbexResetNotice"
                    width: parent.width
                    visible: text !== ""
                    wrapMode: Text.Wrap
                    font.pixelSize: 22
                    color: typeof techStyle !== "undefined" && techStyle && techStyle.darkColor1 !== undefined
                           ? techStyle.darkColor1 : "black"
                    text: (page.nimbexEnabled ? qsTr("You need to disable Nimbex Hub first.")
                                              : page.noDeviceId ? qsTr("Can't reset anything, Device id is empty string.")
                                                                : !root.usbAvailable ? qsTr("Please plug in an USB Stick")
                                                                                     : qsTr("Select the file (.txt) you want to export"))
                          + tr.bind
                }
                ZTFileBrowser {
                    id: browser

                    objectName: "nimbexFileBrowser"
                    width: parent.width
                    height: 300
                    visible: page.importShown && root.usbAvailable
                    rootFolder: root.files ? root.files.usbImportExportPath : ""
                    nameFilters: ["*.txt"]
                }
                Row {
                    width: parent.width
                    height: 60
                    spacing: 10
                    visible: page.importShown && root.usbAvailable

                    TechnicalButton {
                        objectName: "importSecret"
                        width: (parent.width - 10) / 2
                        height: parent.height
                        enabled: browser.isFileSelected
                        text: qsTr("Import selected file") + tr.bind
                        onClicked: page.askImport()
                    }
                    TechnicalButton {
                        objectName: "ejectUsb"
                        width: (parent.width - 10) / 2
                        height: parent.height
                        text: qsTr("Eject USB") + tr.bind
                        onClicked: root.files.ejectUsb()
                    }
                }
            }
        }
    }
}
