import QtQuick 2.15
import com.zt 1.0
import "Components"

// The application's environment variables: the build's default and the environment's value of each visible one.
// A touch on a row opens its editor (not on Windows, which has no environment file); the edits stay pending until
// Save writes them into the launcher's environment file.
ConfigurationView {
    id: root

    readonly property QtObject store: typeof envVarStoreUi !== "undefined" ? envVarStoreUi : null
    readonly property bool onWindows: typeof isWindows !== "undefined" && isWindows === true

    objectName: "environmentVariableView"
    action: MenuItem.ActionEnvironmentVariable
    title: qsTr("Environment Variables") + tr.bind
    subtitle: qsTr("Set Application environment variables") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    pageHeight: contentItem ? contentItem.implicitHeight : 0

    content: TechnicalPageContent {
        id: page

        readonly property QtObject technicalStyle: typeof techStyle !== "undefined" ? techStyle : null
        readonly property int pixelSize: technicalStyle && technicalStyle.body1FontPixelSize !== undefined
                                         ? technicalStyle.body1FontPixelSize : 20
        // The table's text, smaller than the rows of the other pages: most names then hold on one line.
        readonly property int rowPixelSize: Math.round(pixelSize * 0.7)
        readonly property color textColor: technicalStyle && technicalStyle.darkColor1 !== undefined
                                           ? technicalStyle.darkColor1 : "black"

        function edit(variable) {
            if (root.onWindows) {
                guiManager.displayToast(qsTr("Environment variables cannot be edited on this platform") + tr.bind)
                return
            }
            editor.open(variable)
        }

        modified: root.store !== null && root.store.modified
        implicitHeight: table.implicitHeight + 20

        onSave: {
            if (root.store === null)
                return
            var restart = root.store.modifiedVarsNeedRestart()
            if (root.store.saveChanges()) {
                var message = qsTr("Modifications saved") + tr.bind
                if (restart)
                    message += ", " + qsTr("application needs to be restarted") + tr.bind
                guiManager.displayToast(message)
            } else {
                guiManager.displayToast(root.store.saveError)
            }
        }
        onDiscard: {
            if (root.store === null)
                return
            root.store.discardChanges()
            guiManager.serviceMenuModule.displayDiscardToast(true)
        }
        onPageHidden: editor.close()

        Column {
            id: table

            width: parent.width

            Row {
                objectName: "envVarHeader"
                width: parent.width
                height: 50
                leftPadding: 10

                Repeater {
                    model: [ { "text": qsTr("Name") + tr.bind, "share": 0.5 },
                             { "text": qsTr("Define value") + tr.bind, "share": 0.25 },
                             { "text": qsTr("Env value") + tr.bind, "share": 0.25 } ]

                    Text {
                        width: (table.width - 20) * modelData.share
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.text
                        color: page.textColor
                        font.pixelSize: page.rowPixelSize
                        font.bold: true
                    }
                }
            }
            Repeater {
                objectName: "envVarRows"
                model: root.store !== null ? root.store.envVars : []

                EnvironmentVariableDelegate {
                    objectName: "envVarRow_" + modelData.name
                    width: table.width
                    visible: modelData.visible
                    envVar: modelData
                    pixelSize: page.rowPixelSize
                    textColor: page.textColor
                    onClicked: page.edit(modelData)
                }
            }
        }

        EnvironmentVariableEditor {
            id: editor
        }
    }
}
