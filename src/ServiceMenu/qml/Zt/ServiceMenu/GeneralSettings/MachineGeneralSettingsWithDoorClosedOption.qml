import QtQuick 2.15
import com.zt 1.0
import "../Components"

// The general machine settings with the menu's access by touching the logo while the door is closed.
MachineGeneralSettingsBasePageContent {
    id: page

    readonly property var generalSettings: configuration ? configuration.generalSettings : null

    extraModified: logoAccess.modified

    onCheckInitValue: {
        logoAccess.initialValue = generalSettings !== null && generalSettings.accessInMenuWithLogo
        logoAccess.reset()
    }
    onSavedConfirmedStarted: {
        if (generalSettings)
            generalSettings.accessInMenuWithLogo = logoAccess.checked
    }

    TechnicalCheckBoxRow {
        id: logoAccess

        objectName: "logoAccess"
        parent: page.column
        width: parent ? parent.width : 0
        //: Checkbox for access the menu by pressing the logo
        label: qsTr("TechUI accessible with door closed") + tr.bind
        //: Tip of checkbox for the access in the Technical menu touching the Logo on the screen
        description: qsTr("Set the access in the Technical menu touching the Logo on the screen") + tr.bind
    }
}
