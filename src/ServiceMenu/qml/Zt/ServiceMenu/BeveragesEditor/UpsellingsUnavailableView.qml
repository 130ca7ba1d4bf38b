import QtQuick 2.15
import com.zt 1.0

// The "Unavailable upsellings" page of the technician menu, placed by the definitions.
BaseUpsellingsView {
    action: MenuItem.ActionUpsellingUnavailable
    title: qsTr("Unavailable upsellings") + tr.bind
    subtitle: qsTr("Usable") + tr.bind
    description: qsTr("Invalid upselling with current configuration settings") + tr.bind
    filterFixedString: "false"
}
