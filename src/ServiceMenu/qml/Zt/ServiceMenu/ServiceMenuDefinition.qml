import QtQuick 2.15
import com.zt 1.0
import "Components"

// The menu definition of the machine models without their own: the information page and the usual menus, each
// page a plain page of the module.
Item {
    id: definition

    BaseView {
        menuIndex: 0
        action: MenuItem.ActionRoot
        title: qsTr("Information") + tr.bind
        subtitle: qsTr("Machine information") + tr.bind
        saveDiscardVisible: false
        content: Component { TechnicalPageContent { } }
    }

    MenuNode {
        action: MenuItem.ActionDailyAction
        title: qsTr("Daily Actions") + tr.bind
        subtitle: qsTr("Filling, cleaning, waste") + tr.bind

        BaseView {
            action: MenuItem.ActionFilling
            title: qsTr("Filling") + tr.bind
            subtitle: qsTr("Canisters filling") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionCleaning
            title: qsTr("Cleaning") + tr.bind
            subtitle: qsTr("Rinse the machine") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionSolidWasteEmpty
            title: qsTr("Solid Waste") + tr.bind
            subtitle: qsTr("Empty the waste bucket") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionCashAction
            title: qsTr("Cash Actions") + tr.bind
            subtitle: qsTr("Coins and bills") + tr.bind
            content: Component { TechnicalPageContent { } }
        }
    }

    MenuNode {
        action: MenuItem.ActionMachineSettings
        title: qsTr("Machine Settings") + tr.bind
        subtitle: qsTr("Inputs, outputs, maintenance") + tr.bind

        BaseView {
            action: MenuItem.ActionMachineGeneralSettings
            title: qsTr("General Settings") + tr.bind
            subtitle: qsTr("Machine general settings") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionBoilerParameters
            title: qsTr("Boiler") + tr.bind
            subtitle: qsTr("Boiler temperature") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionLightsSettings
            title: qsTr("Lights") + tr.bind
            subtitle: qsTr("Lights settings") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionCupSensorSettings
            title: qsTr("Cup Sensors") + tr.bind
            subtitle: qsTr("Cup sensors settings") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionFanSettings
            title: qsTr("Fan") + tr.bind
            subtitle: qsTr("Fan settings") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionColdWaterSettings
            title: qsTr("Cold Water") + tr.bind
            subtitle: qsTr("Cold water settings") + tr.bind
            content: Component { TechnicalPageContent { } }
        }
    }

    MenuNode {
        action: MenuItem.ActionMachineInfo
        title: qsTr("Machine Information") + tr.bind
        subtitle: qsTr("Failures, statistics, favourites") + tr.bind

        BaseView {
            action: MenuItem.ActionFailures
            title: qsTr("Failures") + tr.bind
            subtitle: qsTr("Active failures") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionStatistics
            title: qsTr("Statistics") + tr.bind
            subtitle: qsTr("Products counters") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionShowActiveFav
            title: qsTr("Favorites") + tr.bind
            subtitle: qsTr("Favourite pages") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionMachineNumber
            title: qsTr("Machine Id") + tr.bind
            subtitle: qsTr("Machine identifiers") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionInstallationDate
            title: qsTr("Installation Date") + tr.bind
            subtitle: qsTr("Installation date") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionOperatorInfo
            title: qsTr("Operator") + tr.bind
            subtitle: qsTr("Operator information") + tr.bind
            content: Component { TechnicalPageContent { } }
        }
    }

    MenuNode {
        action: MenuItem.ActionEnergySaving
        title: qsTr("Energy Saving") + tr.bind
        subtitle: qsTr("Energy saving modes") + tr.bind

        BaseView {
            action: MenuItem.ActionEnergySavingSettings
            title: qsTr("Energy Saving Settings") + tr.bind
            subtitle: qsTr("Soft and deep modes") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionEnergySavingBands
            title: qsTr("Time Bands") + tr.bind
            subtitle: qsTr("Weekly time bands") + tr.bind
            content: Component { TechnicalPageContent { } }
        }
    }

    MenuNode {
        action: MenuItem.ActionPaymentSystem
        title: qsTr("Payment System") + tr.bind
        subtitle: qsTr("Protocols and prices") + tr.bind

        BaseView {
            action: MenuItem.ActionPaymentGeneralSettings
            title: qsTr("Protocol") + tr.bind
            subtitle: qsTr("Payment protocol") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionGlobalPrice
            title: qsTr("Global Price") + tr.bind
            subtitle: qsTr("Price of every product") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionBeveragePrice
            title: qsTr("Products Prices") + tr.bind
            subtitle: qsTr("Price per product") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionPaymentFreeVendCode
            title: qsTr("Free Vend Code") + tr.bind
            subtitle: qsTr("Free vend code") + tr.bind
            content: Component { TechnicalPageContent { } }
        }
    }

    MenuNode {
        action: MenuItem.ActionImportExport
        title: qsTr("Import Export") + tr.bind
        subtitle: qsTr("Configurations and logs") + tr.bind

        BaseView {
            action: MenuItem.ActionExportGroup
            title: qsTr("Export") + tr.bind
            subtitle: qsTr("Export the configuration group") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionImportGroup
            title: qsTr("Import") + tr.bind
            subtitle: qsTr("Import a configuration group") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionExportErrorLog
            title: qsTr("Export Logs") + tr.bind
            subtitle: qsTr("Export the logs") + tr.bind
            content: Component { TechnicalPageContent { } }
        }
    }

    MenuNode {
        action: MenuItem.ActionSystem
        title: qsTr("System") + tr.bind
        subtitle: qsTr("Tests, date, languages") + tr.bind

        BaseView {
            action: MenuItem.ActionSelect
            title: qsTr("Configuration") + tr.bind
            subtitle: qsTr("Select a configuration") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionTestMachineOutputs
            title: qsTr("Test Components") + tr.bind
            subtitle: qsTr("Components tests") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionTestMachineInputs
            title: qsTr("Test Inputs") + tr.bind
            subtitle: qsTr("Inputs tests") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionSetDataTime
            title: qsTr("Date and Time") + tr.bind
            subtitle: qsTr("Date and time settings") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionLanguages
            title: qsTr("Languages") + tr.bind
            subtitle: qsTr("Languages settings") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionUserAccess
            title: qsTr("Access") + tr.bind
            subtitle: qsTr("Users and rights") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        BaseView {
            action: MenuItem.ActionSoftwareVersion
            title: qsTr("Software Version") + tr.bind
            subtitle: qsTr("Versions") + tr.bind
            content: Component { TechnicalPageContent { } }
        }

        DisplayDisabledModes {}
    }
}
