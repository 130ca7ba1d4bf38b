import QtQuick 2.15
import com.zt 1.0

// The "Available upsellings" page of the technician menu, placed by the definitions.
BaseUpsellingsView {
    action: MenuItem.ActionUpsellingAvailable
    title: qsTr("Available upsellings") + tr.bind
    subtitle: qsTr("Usable") + tr.bind
    description: qsTr("Valid upselling displayed or displayable with current configuration settings") + tr.bind
    filterFixedString: "true"
}
