import QtQuick 2.15
import com.zt 1.0
import "Components"

// The technician menu's first page: versions, boiler and CPU temperatures, identity and time, the messages, the
// active failures, the maintenance figures, the cleaning buttons, the favourites and the energy class switch.
// Shown to every user, with or without a configuration.
BaseView {
    id: root

    readonly property QtObject tree: typeof serviceMenuTree !== "undefined" ? serviceMenuTree : null

    objectName: "rootMenuInfo"
    action: MenuTree.ActionRoot
    title: qsTr("Menu") + tr.bind
    saveDiscardVisible: false
    availableToAllUsers: true
    isRootItem: true
    canBeFavorite: false
    pageHeight: contentItem ? contentItem.implicitHeight : 0

    function goTo(action) {
        if (tree)
            tree.goToWithAction(action)
    }

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property bool hasConfiguration: typeof configurationManager !== "undefined"
                                                     && configurationManager !== null
                                                     && configurationManager.hasConfiguration
            readonly property var configuration: hasConfiguration ? configurationManager.configuration : null
            readonly property var physical: configuration ? configuration.physicalMachine : null
            readonly property var settings: configuration ? configuration.machineSettings : null
            readonly property var inputs: typeof machine !== "undefined" && machine ? machine.inputsCheck : null
            readonly property bool desktop: typeof isDesktopPlatform !== "undefined" && isDesktopPlatform === true
            readonly property bool board: typeof isBoardPlatform !== "undefined" && isBoardPlatform === true
            readonly property var maintenance: typeof guiManager !== "undefined" && guiManager
                                               && guiManager.serviceMenuModule
                                               ? guiManager.serviceMenuModule.maintenance : null
            readonly property int pixelSize: typeof techStyle !== "undefined" && techStyle
                                             && techStyle.body1FontPixelSize !== undefined
                                             ? techStyle.body1FontPixelSize : 20
            readonly property color textColor: typeof techStyle !== "undefined" && techStyle
                                               && techStyle.darkColor1 !== undefined ? techStyle.darkColor1 : "black"
            // Set while the page shows, so that the reading stops with it.
            property bool showing: false
            property string infoTitle: qsTr("Info") + tr.bind

            // The measured boilers: the espresso boiler, then the instant reading for the espresso boiler that
            // feeds the instant side and for the instant boiler.
            readonly property string boilerTemperatures: {
                if (!physical || desktop || !inputs)
                    return qsTr("N.A.") + tr.bind
                var text = ""
                var instantSide = physical.hasEspressoBoilerForInstant || physical.hasInstantBoiler
                if (physical.hasEspressoBoiler) {
                    text += inputs.eSBoilerMeasuredTemp / 10 + "°C"
                    if (instantSide)
                        text += " - "
                }
                if (physical.hasEspressoBoilerForInstant)
                    text += inputs.iNBoilerMeasuredTemp / 10 + "°C"
                if (physical.hasInstantBoiler)
                    text += inputs.iNBoilerMeasuredTemp / 10 + "°C"
                return text
            }
            readonly property string vacuumText: board && inputs ? inputs.vacuumPressure / 10 + " bar"
                                                                 : qsTr("N.A.") + tr.bind
            readonly property string cpuText: {
                if (!board || !inputs)
                    return qsTr("CPU Temperature: N.A.") + tr.bind
                var value = inputs.CPUTemperature === 0 ? qsTr("N.A.") : inputs.CPUTemperature / 10 + "°C"
                return qsTr("CPU Temperature") + tr.bind + ": " + value
            }
            readonly property bool grinderProblem: typeof machine !== "undefined" && machine !== null
                                                   && machine.grinderRegulation !== null
                                                   && (machine.grinderRegulation.regulationFailure1
                                                       || machine.grinderRegulation.regulationFailure2)
            readonly property bool solidWasteWarning: typeof guiSettings !== "undefined" && guiSettings !== null
                                                      && guiSettings.hasSolidWaste && machine.isSolidWasteWarning
                                                      && !machine.isSolidWasteFull
            readonly property bool classAPlusShown: physical !== null && !physical.hasColdWaterUnit
                                                    && machine.hydraulicCircuit === Machine.VeltaMiravelSTD

            function shown() {
                if (inputs)
                    inputs.startReadingOnlyTemperatures(2000)
                var version = machine.erogationManager.actuatorBoardVersion()
                infoTitle = Qt.binding(function() {
                    return qsTr("Info") + tr.bind + " (" + qsTr("SW version") + tr.bind + " "
                           + applicationVersionString + "   " + qsTr("Actuator board version = ") + tr.bind
                           + version + ")"
                })
                showing = true
            }

            function hidden() {
                if (inputs)
                    inputs.stopReadingTimer()
                showing = false
            }

            function dateTime(value, format) {
                return value ? Qt.formatDateTime(value, format) : ""
            }

            implicitHeight: lines.implicitHeight

            onPageShown: shown()
            onPageHidden: hidden()
            onPageDestruction: {
                if (showing)
                    hidden()
            }

            // The page's own ground, so that its dark texts read on any frame.
            Rectangle {
                anchors.fill: parent
                color: typeof techStyle !== "undefined" && techStyle && techStyle.lightColor2 !== undefined
                       ? techStyle.lightColor2 : "#e6e6e6"
            }

            Column {
                id: lines

                x: 10
                width: Math.max(0, parent.width - 20)
                spacing: root.vSpacing

                Text {
                    objectName: "infoTitle"
                    width: parent.width
                    text: page.infoTitle
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                Text {
                    objectName: "machineIdLine"
                    text: qsTr("Machine ID") + tr.bind + ": " + machine.machineSerialNumber
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                }
                Text {
                    objectName: "machineNameLine"
                    text: qsTr("Machine name") + tr.bind + ": " + machine.machineName
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                }
                Text {
                    objectName: "installationDateLine"
                    text: qsTr("Installation date") + tr.bind + ": " + page.dateTime(machine.installationDate,
                                                                                      "dd.MM.yyyy")
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                }
                Text {
                    objectName: "boilerLine"
                    visible: text !== ""
                    text: page.showing ? qsTr("Boiler Temperature : %1").arg(page.boilerTemperatures) + tr.bind : ""
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                }
                Text {
                    objectName: "vacuumLine"
                    visible: page.physical !== null && page.physical.hasVacuum
                    text: qsTr("Vacuum pressure: %1").arg(page.vacuumText) + tr.bind
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                }
                Text {
                    objectName: "cpuLine"
                    text: page.cpuText
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                }
                Text {
                    objectName: "timeLine"
                    text: qsTr("Current Time") + tr.bind + ": " + gGuiEnv.time + "  " + gGuiEnv.date
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                }

                Text {
                    objectName: "messagesTitle"
                    text: qsTr("Messages") + tr.bind
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                    font.bold: true
                }
                Repeater {
                    model: machine.activeWarningStringList

                    Text {
                        objectName: "warningLine" + index
                        width: lines.width
                        text: qsTr(modelData) + tr.bind
                        color: page.textColor
                        font.pixelSize: page.pixelSize
                        wrapMode: Text.Wrap
                    }
                }
                Text {
                    objectName: "grinderProblemLine"
                    visible: page.grinderProblem
                    text: qsTr("Automatic grinder problem") + tr.bind
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                }
                Text {
                    objectName: "solidWasteLine"
                    visible: page.solidWasteWarning
                    text: qsTr("Solid waste is in warning state") + tr.bind
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                }

                // The title, with the mark that leads to the failures while there are some.
                Item {
                    objectName: "activeFailuresTitle"
                    width: failuresTitleRow.width
                    height: failuresTitleRow.height

                    Row {
                        id: failuresTitleRow

                        spacing: 10

                        Text {
                            id: failuresTitle

                            text: qsTr("Active failures list") + tr.bind
                            color: page.textColor
                            font.pixelSize: page.pixelSize
                            font.bold: true
                        }
                        Image {
                            objectName: "activeFailuresInfo"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: failures.showJumpToFailureView
                            height: failuresTitle.height
                            fillMode: Image.PreserveAspectFit
                            source: "qrc:/Zt/ServiceMenu/images/icon_info.png"
                        }
                    }
                    MouseArea {
                        objectName: "activeFailuresLink"
                        anchors.fill: parent
                        enabled: failures.showJumpToFailureView
                        onClicked: root.goTo(MenuTree.ActionActiveFailure)
                    }
                }
                FailureViewBrief {
                    id: failures

                    objectName: "activeFailures"
                    width: parent.width
                }

                Text {
                    objectName: "maintenanceTitle"
                    text: qsTr("Maintenance") + tr.bind
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                    font.bold: true
                }
                Text {
                    objectName: "lastCleaningLine"
                    text: qsTr("Last cleaning") + tr.bind + ": " + page.dateTime(machine.lastCleaningTime,
                                                                                  "dd/MM/yy hh:mm")
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                }
                Text {
                    objectName: "lastMaintenanceLine"
                    text: qsTr("Last maintenance") + tr.bind + ": " + page.dateTime(machine.lastMaintenanceTime,
                                                                                     "dd/MM/yy hh:mm")
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                }
                Text {
                    objectName: "erogationsLine"
                    text: qsTr("Erogations since last maintenance") + tr.bind + ": " + machine.erogationsCount
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                }
                Text {
                    objectName: "nextMaintenanceLine"
                    visible: page.maintenance !== null && page.maintenance.maintenanceEnable
                    text: page.settings ? qsTr("Next maintenance") + tr.bind + ": "
                                          + qsTr("%1 beverages or %2 days").arg(page.settings.maintenanceCount)
                                            .arg(Math.round(page.settings.maintenanceTime)) + tr.bind : ""
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                }
                Text {
                    objectName: "nextTossaniMaintenanceLine"
                    visible: page.maintenance !== null && page.maintenance.maintenanceTossaniEnable
                    text: page.settings ? qsTr("Next Tossani Filter maintenance : %n beverage(s)", "",
                                               Math.max(0, page.settings.maintenanceTossaniCount
                                                           - machine.tossaniErogationsCount)) + tr.bind : ""
                    color: page.textColor
                    font.pixelSize: page.pixelSize
                }

                CleaningComponent {
                    objectName: "rootCleaning"
                    width: parent.width
                    showTitle: false
                }

                Row {
                    spacing: 20

                    TechnicalButton {
                        objectName: "favoritesButton"
                        text: qsTr("Favorites") + tr.bind
                        iconSource: "qrc:/icon_favoritesON.png"
                        onClicked: root.goTo(MenuTree.ActionShowActiveFav)
                    }
                    TechnicalButton {
                        objectName: "classAPlusButton"
                        visible: page.classAPlusShown
                        text: qsTr("Class A+") + tr.bind
                        iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_eco.png"
                        onClicked: root.goTo(MenuTree.ActionClassAPlusSetting)
                    }
                }
            }
        }
    }
}
