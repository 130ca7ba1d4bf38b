import QtQuick 2.15
import com.zt 1.0
import "../../Components"

// Exports the product and category pictures for the Tavlo server onto the USB stick. While the export runs the
// page is locked and the shared question shows its progress, with a cancel.
BaseView {
    id: root

    readonly property QtObject files: typeof fileSystemUtility !== "undefined" ? fileSystemUtility : null
    readonly property bool usbAvailable: files !== null && files.usbDeviceAvailable
    readonly property alias exporter: exporter

    objectName: "tavloImagesExportPage"
    action: MenuItem.ActionTavloImagesExport
    title: qsTr("Tavlo Images Export") + tr.bind
    subtitle: qsTr("Export images for Tavlo server") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: false

    TavloImagesExport {
        id: exporter
    }

    content: TechnicalPageContent {
        id: page

        // The progress question is open on the shared dialog.
        property bool progressShown: false

        function stateText() {
            switch (exporter.state) {
            case TavloImagesExport.Running:
                return qsTr("%1 of %2 files exported").arg(exporter.currentImageIndex).arg(exporter.imagesCount)
                        + tr.bind
            case TavloImagesExport.Success:
                return qsTr("Export success, %1 files exported").arg(exporter.imagesCount) + tr.bind
            case TavloImagesExport.Cancelled:
                return qsTr("Export cancelled") + tr.bind
            case TavloImagesExport.Failed:
                return qsTr("Export failed") + tr.bind
            default:
                return ""
            }
        }

        function setLock(active) {
            if (root.pageLock.active === active)
                return
            root.pageLock.message = active ? QT_TRANSLATE_NOOP("ServiceMenuTree",
                                                               "Tavlo images export in progress, please wait") : ""
            root.pageLock.active = active
        }

        function followState() {
            if (exporter.state === TavloImagesExport.Running) {
                setLock(true)
                if (!progressShown) {
                    progressShown = true
                    globalConfirmDialog.title = qsTr("Tavlo images export") + tr.bind
                    globalConfirmDialog.showConfirmButton = false
                    globalConfirmDialog.showCancelButton = true
                    globalConfirmDialog.rejectedFunction = true
                    globalConfirmDialog.target = page
                    globalConfirmDialog.show()
                }
                globalConfirmDialog.text = stateText()
                return
            }
            setLock(false)
            if (progressShown) {
                progressShown = false
                if (globalConfirmDialog.target === page)
                    globalConfirmDialog.close()
            }
            guiManager.displayToast(stateText())
        }

        // The shared question's cancel.
        function rejected() {
            progressShown = false
            exporter.cancelExport()
            guiManager.displayToast(qsTr("Waiting for export thread") + tr.bind)
        }

        onPageShown: {
            if (exporter.state === TavloImagesExport.Running)
                followState()
        }

        Connections {
            target: exporter
            enabled: page.visible
            function onStateChanged() { page.followState() }
            function onCurrentImageIndexChanged() {
                if (exporter.state === TavloImagesExport.Running && page.progressShown)
                    globalConfirmDialog.text = page.stateText()
            }
            function onImagesCountChanged() {
                if (exporter.state === TavloImagesExport.Running && page.progressShown)
                    globalConfirmDialog.text = page.stateText()
            }
        }

        Column {
            width: parent.width
            spacing: 20
            topPadding: 20

            TechnicalButton {
                objectName: "exportButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width - 40, 400)
                height: 70
                enabled: root.usbAvailable
                text: qsTr("Export to USB") + tr.bind
                onClicked: exporter.startExport()
            }
            TechnicalButton {
                objectName: "ejectButton"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width - 40, 400)
                height: 70
                enabled: root.usbAvailable
                text: qsTr("Eject USB") + tr.bind
                onClicked: root.files.ejectUsb()
            }
        }
    }
}
