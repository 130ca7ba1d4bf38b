#include "Log.h"

// One translation unit, in catalogue order, so the identifiers are stable.
namespace Log {

LogModule const None(QStringLiteral("None"), false);
LogModule const Configuration(QStringLiteral("Configuration"), true);
LogModule const Beverage(QStringLiteral("Beverage"), true);
LogModule const CanBus(QStringLiteral("CanBus"), true);
LogModule const Database(QStringLiteral("DataBase"), true);
LogModule const Datamodel(QStringLiteral("DataModel"), true);
LogModule const Erogation(QStringLiteral("Erogation"), true);
LogModule const Failure(QStringLiteral("Failure"), true);
LogModule const Global(QStringLiteral("Global"), true);
LogModule const Payment(QStringLiteral("Payment"), true);
LogModule const Playlist(QStringLiteral("Playlist"), true);
LogModule const Recipe(QStringLiteral("Recipe"), true);
LogModule const BeveragesEditor(QStringLiteral("BeveragesEditor"), true);
LogModule const StateMachine(QStringLiteral("StateMachine"), true);
LogModule const Translation(QStringLiteral("Translation"), true);
LogModule const QML(QStringLiteral("QML"), true);
LogModule const Machine(QStringLiteral("Machine"), true);
LogModule const InputOutput(QStringLiteral("InputOutput"), true);
LogModule const Calibration(QStringLiteral("Calibration"), true);
LogModule const InitSync(QStringLiteral("InitSync"), true);
LogModule const LocalServer(QStringLiteral("LocalServer"), true);
LogModule const Event(QStringLiteral("Event"), true);
LogModule const EnergySaving(QStringLiteral("EnergySaving"), true);
LogModule const Cleaning(QStringLiteral("Cleaning"), true);
LogModule const Customization(QStringLiteral("Customization"), true);
LogModule const EventSimulation(QStringLiteral("EventsSimulation"), true);
LogModule const Statistics(QStringLiteral("Statistics"), true);
LogModule const Hardware(QStringLiteral("Hardware"), true);
LogModule const Product(QStringLiteral("Product"), true);
LogModule const CoffeeToGoMachine(QStringLiteral("CoffeeToGoMachine"), true);
LogModule const GrinderRegulation(QStringLiteral("GrinderRegulation"), true);
LogModule const MultiMachines(QStringLiteral("MultiMachines"), true);
LogModule const Bluetooth(QStringLiteral("Bluetooth"), true);
LogModule const VspMaster(QStringLiteral("VspMaster"), true);
LogModule const Updater(QStringLiteral("Updater"), true);
LogModule const Simulation(QStringLiteral("Simulation"), true);
LogModule const Hierarchic(QStringLiteral("Hierarchic"), true);
LogModule const Banner(QStringLiteral("Banner"), true);
LogModule const TimeBandsGraph(QStringLiteral("TimeBandsGraph"), true);
LogModule const SystemPackagesManager(QStringLiteral("SystemPackagesManager"), true);
LogModule const SystemTimeZoneHelper(QStringLiteral("SystemTimeZoneHelper"), true);
LogModule const Headlines(QStringLiteral("Headlines"), true);
LogModule const CustomizationsValidator(QStringLiteral("CustomizationsValidator"), true);
LogModule const Network(QStringLiteral("Network"), true);
LogModule const DatabaseImages(QStringLiteral("DatabaseImages"), true);
LogModule const Troubleshooting(QStringLiteral("Troubleshooting"), true);
LogModule const DispensingStateMachine(QStringLiteral("DispensingStateMachine"), true);
LogModule const InactivityMilkRinsingStateMachine(QStringLiteral("InactivityMilkRinsingStateMachine"), true);
LogModule const M4Core(QStringLiteral("M4Core"), true);
LogModule const BrewerTabletCleaning(QStringLiteral("BrewerTabletCleaning"), true);
LogModule const ComponentTest(QStringLiteral("ComponentTest"), true);

} // namespace Log
