import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The titles and addresses of the user manual's QR codes. Save writes them into the codes and stores them;
// Discard puts the fields back.
BaseView {
    id: root

    readonly property QtObject manual: typeof userManual !== "undefined" ? userManual : null

    objectName: "manualQRCodeSettings"
    action: MenuItem.ActionManualQRCodeSettings
    title: qsTr("Manual QR Code settings") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_option.png"

    content: Component {
        TechnicalPageContent {
            id: page

            // The QR codes shown, read when the page is shown.
            property var codes: []

            function init() {
                var list = []
                if (root.manual) {
                    var stored = root.manual.qrCodes
                    for (var i = 0; i < stored.length; ++i)
                        list.push(stored[i])
                }
                codes = list
                resetFields()
            }

            function resetFields() {
                for (var i = 0; i < rows.count; ++i) {
                    var row = rows.itemAt(i)
                    if (row)
                        row.reset()
                }
            }

            function anyModified() {
                for (var i = 0; i < rows.count; ++i) {
                    var row = rows.itemAt(i)
                    if (row && row.modified)
                        return true
                }
                return false
            }

            function store() {
                for (var i = 0; i < rows.count; ++i) {
                    var row = rows.itemAt(i)
                    if (row)
                        row.store()
                }
                var saved = root.manual !== null && root.manual.save()
                guiManager.serviceMenuModule.displaySaveToast(saved)
                init()
            }

            objectName: "manualQRCodeSettingsBody"
            modified: anyModified()
            onPageShown: init()
            onPageCompleted: init()
            onSave: store()
            onDiscard: {
                resetFields()
                guiManager.serviceMenuModule.displayDiscardToast(true)
            }

            Column {
                width: parent.width
                spacing: 20

                Repeater {
                    id: rows

                    model: page.codes

                    Column {
                        id: codeRows

                        readonly property var code: modelData
                        readonly property bool modified: titleRow.modified || urlRow.modified

                        function reset() {
                            titleRow.initialValue = code ? code.title : ""
                            urlRow.initialValue = code ? code.qrCodeData : ""
                            titleRow.reset()
                            urlRow.reset()
                        }

                        function store() {
                            if (!code)
                                return
                            code.title = titleRow.textFieldText
                            code.qrCodeData = urlRow.textFieldText
                        }

                        objectName: "qrCodeRows" + index
                        width: parent.width
                        spacing: 5
                        Component.onCompleted: reset()

                        TechnicalTextFieldRow {
                            id: titleRow

                            objectName: "qrCodeTitle" + index
                            width: parent.width
                            maximumLength: 255
                            keyboardTitle: label
                            label: qsTr("Title") + " " + index + tr.bind
                        }
                        TechnicalTextFieldRow {
                            id: urlRow

                            objectName: "qrCodeUrl" + index
                            width: parent.width
                            maximumLength: 255
                            keyboardTitle: label
                            label: qsTr("URL") + " " + index + tr.bind
                        }
                    }
                }
            }
        }
    }
}
