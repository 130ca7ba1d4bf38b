import QtQuick 2.15
import com.zt 1.0

// The technician menu's tree over a small definition: the information page, two sections with pages, the
// selection page and a page kept out of the history.
Item {
    id: screen

    ServiceMenuTree {
        id: tree
        objectName: "tree"
        menuRoot: definition
    }

    Item {
        id: definition

        MenuPage {
            objectName: "info"
            menuIndex: 0
            action: MenuItem.ActionRoot
            title: "Information"
        }
        MenuNode {
            objectName: "settings"
            action: MenuItem.ActionMachineSettings
            title: "Settings"

            MenuPage {
                objectName: "general"
                action: MenuItem.ActionMachineGeneralSettings
                title: "General"
            }
            MenuPage {
                objectName: "prices"
                action: MenuItem.ActionBeveragePrice
                title: "Prices"
            }
            MenuPage {
                objectName: "select"
                action: MenuItem.ActionSelect
                title: "Select"
            }
            MenuPage {
                objectName: "noHistory"
                action: MenuItem.ActionGlobalPrice
                title: "Global price"
                isInHistory: false
            }
        }
        MenuNode {
            objectName: "system"
            action: MenuItem.ActionSystem
            title: "System"

            MenuPage {
                objectName: "log"
                action: MenuItem.ActionShowLog
                title: "Log"
            }
            MenuPage {
                objectName: "export"
                action: MenuItem.ActionExportMenu
                title: "Export"
            }
        }
    }
}
