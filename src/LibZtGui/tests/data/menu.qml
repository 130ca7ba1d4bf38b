import QtQuick 2.15
import com.zt 1.0

// A technician menu: the information page, nested nodes and pages, a caption node, a hidden section and an
// entry without an action.
Item {
    id: screen

    MenuTree {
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
            title: "Réglages"
            subtitle: "Machine"

            ContentPage {
                objectName: "general"
                action: MenuItem.ActionMachineGeneralSettings
                title: "Général"
            }
            MenuNode {
                objectName: "drinks"
                action: MenuItem.ActionDrinkSettingsBeveragesItem
                title: "Boissons"

                ContentPage {
                    objectName: "prices"
                    action: MenuItem.ActionBeveragePrice
                    title: "Prix"
                    subtitle: "Café et thé"
                }
                ContentPage {
                    objectName: "sizes"
                    action: MenuItem.ActionDrinkSettingsCupTypeItem
                    title: "Tailles"
                }
            }
            MenuItem {
                objectName: "noAction"
                title: "Sans action"
            }
        }
        MenuNode {
            objectName: "payment"
            action: MenuItem.ActionPaymentSystem
            title: "Paiement"

            MenuNode {
                objectName: "mdb"
                action: MenuTree.PaymentMdbMenu
                title: "MDB"
                isFakeMenuNode: true

                ContentPage {
                    objectName: "coins"
                    action: MenuTree.PaymentMdbCoinsMenu
                    title: "Pièces"
                }
                ContentPage {
                    objectName: "bills"
                    action: MenuTree.PaymentMdbBillsMenu
                    title: "Billets"
                }
            }
            ContentPage {
                objectName: "executive"
                menuIndex: 7
                action: MenuTree.PaymentExecutiveMenu
                title: "Exécutif"
            }
            ContentPage {
                objectName: "globalPrice"
                action: MenuItem.ActionGlobalPrice
                title: "Prix global"
            }
        }
        MenuNode {
            objectName: "system"
            action: MenuItem.ActionSystem
            title: "Système"

            ContentPage {
                objectName: "log"
                action: MenuItem.ActionShowLog
                title: "Journal"
            }
            ContentPage {
                objectName: "export"
                action: MenuItem.ActionExportMenu
                title: "Export du menu"
                waitMessageEnabled: true
            }
            MenuNode {
                objectName: "development"
                action: MenuItem.ActionDevelopment
                title: "Développement"
                Component.onCompleted: setHidden(true)

                ContentPage {
                    objectName: "variables"
                    action: MenuItem.ActionEnvironmentVariable
                    title: "Variables"
                }
            }
        }
    }
}
