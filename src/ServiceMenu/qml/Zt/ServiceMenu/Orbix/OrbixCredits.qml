import QtQuick 2.15
import com.zt 1.0
import "../Components"
import "../Cloud/Common"

// Orbix's profile and the credits left for downloads.
BaseView {
    id: root

    readonly property QtObject orbix: typeof Orbix !== "undefined" && Orbix ? Orbix : null

    function credits(count) {
        return qsTr("%1 credit(s)", "", count).arg(count) + tr.bind
    }

    objectName: "orbixCredits"
    action: MenuItem.ActionOrbixCredits
    title: qsTr("Orbix credits") + tr.bind
    subtitle: qsTr("Orbix’s current credits configuration & state.") + tr.bind
    iconSource: "qrc:/Zt/ServiceMenu/images/white/icon_settings.png"
    saveDiscardVisible: false
    hidden: orbix === null
    availabilityCondition: orbix !== null && orbix.active

    content: Component {
        TechnicalPageContent {
            id: page

            readonly property QtObject orbix: root.orbix
            readonly property bool hasProfile: orbix !== null && orbix.profileUuid !== ""

            objectName: "orbixCreditsBody"

            Column {
                width: parent.width
                spacing: root.vSpacing

                CloudStatusRow {
                    objectName: "profile"
                    width: parent.width
                    label: qsTr("Profile") + tr.bind
                    text: page.hasProfile ? page.orbix.profileName : qsTr("No profile set") + tr.bind
                }
                CloudStatusRow {
                    objectName: "profileUuid"
                    width: parent.width
                    visible: page.hasProfile
                    label: qsTr("UUID") + tr.bind
                    description: qsTr("Unique identifier of the profile.") + tr.bind
                    text: page.orbix ? page.orbix.profileUuid : ""
                }
                CloudStatusRow {
                    objectName: "monthlyPackage"
                    width: parent.width
                    visible: page.hasProfile
                    label: qsTr("Monthly package") + tr.bind
                    text: page.orbix ? root.credits(page.orbix.profileMonthlyPackage) : ""
                }
                CloudStatusRow {
                    objectName: "imageCost"
                    width: parent.width
                    visible: page.hasProfile
                    label: qsTr("Image cost") + tr.bind
                    description: qsTr("Number of Orbix credits used for an image download.") + tr.bind
                    text: page.orbix ? root.credits(page.orbix.profileImageCredits) : ""
                }
                CloudStatusRow {
                    objectName: "videoCost"
                    width: parent.width
                    visible: page.hasProfile
                    label: qsTr("Video cost") + tr.bind
                    description: qsTr("Number of Orbix credits used for a video download.") + tr.bind
                    text: page.orbix ? root.credits(page.orbix.profileVideoCredits) : ""
                }
                CloudStatusRow {
                    objectName: "sizeRatio"
                    width: parent.width
                    visible: page.hasProfile
                    label: qsTr("Size ratio") + tr.bind
                    text: page.orbix ? qsTr("%1 octets for 1 credit").arg(page.orbix.profileOctetsPerCredit) + tr.bind : ""
                }
                CloudStatusRow {
                    objectName: "credits"
                    width: parent.width
                    label: qsTr("Credits") + tr.bind
                    text: page.hasProfile ? "" : qsTr("None") + tr.bind
                }
                CloudStatusRow {
                    objectName: "creditsReal"
                    width: parent.width
                    visible: page.hasProfile
                    label: qsTr("Real amount") + tr.bind
                    description: qsTr("Remaining credits, ignoring pending downloads.") + tr.bind
                    text: page.orbix ? root.credits(page.orbix.creditsReal) : ""
                }
                CloudStatusRow {
                    objectName: "creditsProjection"
                    width: parent.width
                    visible: page.hasProfile
                    label: qsTr("Projected amount") + tr.bind
                    description: qsTr("Credits that will remain when all pending downloads will have finished.") + tr.bind
                    text: page.orbix ? root.credits(page.orbix.creditsProjection) : ""
                }
                CloudStatusRow {
                    objectName: "extensionActive"
                    width: parent.width
                    visible: page.hasProfile
                    label: qsTr("Extension active") + tr.bind
                    description: qsTr("Credits extension for the current month.") + tr.bind
                    text: page.orbix && page.orbix.creditsExtensionActive ? "true" : "false"
                }
                CloudStatusRow {
                    objectName: "creditsConsumption"
                    width: parent.width
                    visible: page.hasProfile
                    label: qsTr("Credits consumption") + tr.bind
                    description: qsTr("Current state for credits count (if 'deactivated', credits are not consumed.")
                                 + tr.bind
                    text: (page.orbix && page.orbix.creditsCountDisabled ? qsTr("deactivated") : qsTr("activated"))
                          + tr.bind
                }
                CloudStatusRow {
                    objectName: "lastUpdate"
                    width: parent.width
                    visible: page.hasProfile
                    label: qsTr("Last update") + tr.bind
                    text: page.orbix ? Qt.formatDateTime(page.orbix.creditsLastUpdate, "yyyy-MM-dd hh:mm:ss") : ""
                }
            }
        }
    }
}
