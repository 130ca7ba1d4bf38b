import QtQuick 2.15
import com.zt 1.0
import com.zt.controls 1.0
import "Components"

// The software and hardware versions and the loaded configuration. The board shows a basic and an advanced tab;
// the desktop build shows the basic one alone. Open to every user.
BaseView {
    id: root

    objectName: "softwareVersion"
    action: MenuItem.ActionSoftwareVersion
    title: qsTr("Information") + tr.bind
    subtitle: qsTr("SW version and configurations") + tr.bind
    availableToAllUsers: true
    saveDiscardVisible: false

    content: TechnicalPageContent {
        id: body

        readonly property bool board: typeof isBoardPlatform !== "undefined" && isBoardPlatform === true
        readonly property string revisionText: typeof revision === "string" ? revision : ""
        readonly property bool knownRevision: revisionText.length >= 2
        readonly property var settings: typeof guiSettings !== "undefined" ? guiSettings : null
        readonly property var manager: typeof configurationManager !== "undefined" ? configurationManager : null
        readonly property var group: manager && manager.hasConfigurationGroup ? manager.configurationGroup : null
        readonly property var configuration: manager && manager.hasConfiguration ? manager.configuration : null
        readonly property var physical: configuration ? configuration.physicalMachine : null
        readonly property var dispensing: machine ? machine.erogationManager : null
        readonly property var multicup: machine ? machine.multicupManager : null
        readonly property var dodivevav: gGuiEnv ? gGuiEnv.dodivevav : null
        readonly property var dadd: dispensing ? dispensing.daddManager : null
        property string actuatorBoard: ""
        property int currentTab: 0
        // The versions file of the system key, read once when the advanced tab is built.
        readonly property string systemKeyVersionsFile: "/usr/share/zt/systemkey/versions.txt"
        property string systemKeyVersions: ""

        // The board type named by the first two characters of a revision text.
        function boardTypeName(revisionValue) {
            switch (String(revisionValue).substring(0, 2)) {
            case "00": return "Mursa STD"
            case "01": return "Sirko Cap Keys"
            case "02": return "Sirko Touch"
            case "03": return "Velta Miravel"
            case "04": return "Corvale"
            case "05": return "Corvale Small"
            case "06": return "Mursa plus"
            case "07": return "Sirko Touch USA"
            default: return qsTr("Unknow board type") + tr.bind
            }
        }

        // The hardware revision: the revision text after its board type.
        function hardwareRevision(revisionValue) {
            return String(revisionValue).substring(2)
        }

        // A device's version read from its hardware: "N.A." on the desktop and while none is known.
        function deviceVersion(value) {
            return board && value !== undefined && value !== null && String(value) !== "" ? String(value)
                                                                                          : qsTr("N.A.") + tr.bind
        }

        function refresh() {
            if (board && dispensing)
                actuatorBoard = dispensing.actuatorBoardVersion() + " rev. = " + dispensing.actuatorBoardRevision()
            if (board && typeof fileSystemUtility !== "undefined" && fileSystemUtility
                    && fileSystemUtility.fileExists(systemKeyVersionsFile))
                systemKeyVersions = fileSystemUtility.readFileToString(systemKeyVersionsFile)
        }

        onPageCompleted: refresh()
        onPageShown: refresh()

        Column {
            width: parent.width
            spacing: root.vSpacing

            Row {
                objectName: "softwareVersionTabs"
                visible: body.board
                spacing: 5

                ZTTab {
                    objectName: "basicTab"
                    text: qsTr("Basic") + tr.bind
                    active: body.currentTab === 0
                    onClicked: body.currentTab = 0
                }
                ZTTab {
                    objectName: "advancedTab"
                    text: qsTr("Advanced") + tr.bind
                    active: body.currentTab === 1
                    onClicked: body.currentTab = 1
                }
            }

            Column {
                objectName: "basicVersions"
                width: parent.width
                spacing: root.vSpacing
                visible: body.currentTab === 0 || !body.board

                TechnicalLabelTextRow {
                    objectName: "applicationVersion"
                    width: parent.width
                    label: qsTr("Application SW version") + tr.bind
                    text: typeof applicationVersionString !== "undefined" ? applicationVersionString : ""
                }
                TechnicalLabelTextRow {
                    objectName: "applicationGitShortHash"
                    width: parent.width
                    label: qsTr("Application SW Git Short Hash") + tr.bind
                    text: typeof applicationGitShortHash !== "undefined" ? applicationGitShortHash : ""
                }
                TechnicalLabelTextRow {
                    objectName: "paymentVersion"
                    width: parent.width
                    visible: typeof paymentModuleEnabled !== "undefined" && paymentModuleEnabled === true
                             && typeof payment !== "undefined" && payment !== null
                    label: qsTr("Payment library version") + tr.bind
                    text: visible ? payment.repoShortHash : ""
                }
                TechnicalLabelTextRow {
                    objectName: "commonVersion"
                    width: parent.width
                    label: qsTr("Common version") + tr.bind
                    text: typeof commonGitShortHash !== "undefined" ? commonGitShortHash : ""
                }
                TechnicalLabelTextRow {
                    objectName: "actuatorBoardVersion"
                    width: parent.width
                    visible: body.board
                    label: qsTr("Actuator board version") + tr.bind
                    description: qsTr("Actuator Board SW version and rev.") + tr.bind
                    text: body.actuatorBoard
                }
                TechnicalLabelTextRow {
                    objectName: "configurationGroupName"
                    width: parent.width
                    label: qsTr("Configuration group name") + tr.bind
                    description: qsTr("Actually loaded Configuration Group name") + tr.bind
                    text: body.group ? body.group.label : qsTr("No configuration group loaded") + tr.bind
                }
                TechnicalLabelTextRow {
                    objectName: "configurationName"
                    width: parent.width
                    label: qsTr("Configuration name") + tr.bind
                    description: qsTr("Actually loaded Configuration name") + tr.bind
                    text: body.configuration ? body.configuration.label : qsTr("No configuration loaded") + tr.bind
                }
                TechnicalLabelTextRow {
                    objectName: "configurationDescription"
                    width: parent.width
                    label: qsTr("Configuration description") + tr.bind
                    description: qsTr("Actually loaded Configuration description") + tr.bind
                    text: body.configuration ? body.configuration.description
                                             : qsTr("No configuration loaded") + tr.bind
                }
                TechnicalLabelTextRow {
                    objectName: "guiCustomizationFile"
                    width: parent.width
                    label: qsTr("GUI customization file") + tr.bind
                    description: qsTr("Actually loaded GUI customization file") + tr.bind
                    text: typeof guiCustomization !== "undefined" && guiCustomization
                          ? guiCustomization.customizationFileName : ""
                }
                TechnicalLabelTextRow {
                    objectName: "boardType"
                    width: parent.width
                    visible: body.board && body.knownRevision
                    label: qsTr("Board type") + tr.bind
                    text: body.boardTypeName(body.revisionText)
                }
                TechnicalLabelTextRow {
                    objectName: "hardwareRevision"
                    width: parent.width
                    visible: body.board && body.knownRevision
                    label: qsTr("HW revision") + tr.bind
                    text: body.hardwareRevision(body.revisionText)
                }
                TechnicalLabelTextRow {
                    objectName: "sdkVersion"
                    width: parent.width
                    visible: text !== ""
                    label: qsTr("SDK version") + tr.bind
                    text: gGuiEnv && gGuiEnv.tamberSdkVersion ? gGuiEnv.tamberSdkVersion : ""
                }
                TechnicalLabelTextRow {
                    objectName: "uiVersion"
                    width: parent.width
                    visible: text !== ""
                    label: qsTr("UI version") + tr.bind
                    text: gGuiEnv && gGuiEnv.tamberUiVersion ? gGuiEnv.tamberUiVersion : ""
                }
                TechnicalLabelTextRow {
                    objectName: "multicupVersion"
                    width: parent.width
                    visible: body.physical !== null && body.physical.hasMulticup
                    label: qsTr("Multicup version") + tr.bind
                    text: body.deviceVersion(body.multicup ? body.multicup.version : "")
                }
                TechnicalLabelTextRow {
                    objectName: "dodivevavVersion"
                    width: parent.width
                    visible: body.settings !== null && body.settings.hasDodivevavSupport === true
                    label: qsTr("Dodivevav version") + tr.bind
                    text: body.deviceVersion(body.dodivevav ? "%1.%2".arg(body.dodivevav.softwareVersionMajor)
                                                                    .arg(body.dodivevav.softwareVersionMinor) : "")
                }
                TechnicalLabelTextRow {
                    objectName: "daddVersion"
                    width: parent.width
                    visible: body.dadd !== null && body.dadd.enabled
                    label: qsTr("Delivery Area Door Device version") + tr.bind
                    text: body.deviceVersion(visible && body.board ? body.dadd.firmwareVersion() : "")
                }
                TechnicalLabelTextRow {
                    objectName: "vacuumVersion"
                    width: parent.width
                    visible: body.physical !== null && body.physical.hasVacuum
                    label: qsTr("Vacuum version") + tr.bind
                    text: body.deviceVersion(machine && machine.vacuumManager ? machine.vacuumManager.firmwareVersion
                                                                               : "")
                }
            }

            Loader {
                objectName: "advancedVersions"
                width: parent.width
                active: body.board
                visible: body.board && body.currentTab === 1
                sourceComponent: Column {
                    spacing: root.vSpacing

                    TechnicalLabelTextRow {
                        objectName: "coreVersion"
                        width: parent.width
                        label: qsTr("Core Version") + tr.bind
                        description: qsTr("Core version") + tr.bind
                        text: typeof softwareVersionString !== "undefined" ? softwareVersionString : ""
                    }
                    TechnicalLabelTextRow {
                        objectName: "updaterVersion"
                        width: parent.width
                        label: qsTr("Updater SW version") + tr.bind
                        text: typeof updaterStatus !== "undefined" && updaterStatus
                              ? updaterStatus.updaterCurrentVersion : ""
                    }
                    TechnicalLabelTextRow {
                        objectName: "kernelVersion"
                        width: parent.width
                        label: qsTr("Kernel version") + tr.bind
                        text: gGuiEnv.getKernelVersion()
                    }
                    TechnicalLabelTextRow {
                        objectName: "supplyVoltage"
                        width: parent.width
                        label: qsTr("Supply Voltage") + tr.bind
                        text: machine ? machine.voltageToString(machine.supplyVoltage) : ""
                    }
                    TechnicalLabelTextRow {
                        objectName: "hydraulicCircuit"
                        width: parent.width
                        visible: body.settings !== null && body.settings.hasHydraulicCircuitSelection === true
                        label: qsTr("Hydraulic Circuit") + tr.bind
                        text: machine ? machine.hydraulicCircuitToString(machine.hydraulicCircuit) : ""
                    }
                    TechnicalLabelTextRow {
                        objectName: "biosVersion"
                        width: parent.width
                        visible: gGuiEnv.isTamber()
                        label: qsTr("BIOS version") + tr.bind
                        text: visible ? gGuiEnv.biosVersion() : ""
                    }
                    Text {
                        objectName: "systemKeyVersions"
                        width: parent.width
                        visible: text !== ""
                        text: body.systemKeyVersions
                        wrapMode: Text.Wrap
                        font.pixelSize: typeof techStyle !== "undefined" && techStyle
                                        && techStyle.body1FontPixelSize !== undefined ? techStyle.body1FontPixelSize
                                                                                      : 20
                    }
                }
            }
        }
    }
}
