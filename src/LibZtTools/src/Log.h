#pragma once

#include "LogModule.h"
#include "LogModules.h"
#include "zttools_export.h"

// The process-wide log modules, identifiers 0 to 50 in this order.
namespace Log {

extern ZTTOOLS_EXPORT LogModule const None;
extern ZTTOOLS_EXPORT LogModule const Configuration;
extern ZTTOOLS_EXPORT LogModule const Beverage;
extern ZTTOOLS_EXPORT LogModule const CanBus;
extern ZTTOOLS_EXPORT LogModule const Database;
extern ZTTOOLS_EXPORT LogModule const Datamodel;
extern ZTTOOLS_EXPORT LogModule const Erogation;
extern ZTTOOLS_EXPORT LogModule const Failure;
extern ZTTOOLS_EXPORT LogModule const Global;
extern ZTTOOLS_EXPORT LogModule const Payment;
extern ZTTOOLS_EXPORT LogModule const Playlist;
extern ZTTOOLS_EXPORT LogModule const Recipe;
extern ZTTOOLS_EXPORT LogModule const BeveragesEditor;
extern ZTTOOLS_EXPORT LogModule const StateMachine;
extern ZTTOOLS_EXPORT LogModule const Translation;
extern ZTTOOLS_EXPORT LogModule const QML;
extern ZTTOOLS_EXPORT LogModule const Machine;
extern ZTTOOLS_EXPORT LogModule const InputOutput;
extern ZTTOOLS_EXPORT LogModule const Calibration;
extern ZTTOOLS_EXPORT LogModule const InitSync;
extern ZTTOOLS_EXPORT LogModule const LocalServer;
extern ZTTOOLS_EXPORT LogModule const Event;
extern ZTTOOLS_EXPORT LogModule const EnergySaving;
extern ZTTOOLS_EXPORT LogModule const Cleaning;
extern ZTTOOLS_EXPORT LogModule const Customization;
extern ZTTOOLS_EXPORT LogModule const EventSimulation;
extern ZTTOOLS_EXPORT LogModule const Statistics;
extern ZTTOOLS_EXPORT LogModule const Hardware;
extern ZTTOOLS_EXPORT LogModule const Product;
extern ZTTOOLS_EXPORT LogModule const CoffeeToGoMachine;
extern ZTTOOLS_EXPORT LogModule const GrinderRegulation;
extern ZTTOOLS_EXPORT LogModule const MultiMachines;
extern ZTTOOLS_EXPORT LogModule const Bluetooth;
extern ZTTOOLS_EXPORT LogModule const VspMaster;
extern ZTTOOLS_EXPORT LogModule const Updater;
extern ZTTOOLS_EXPORT LogModule const Simulation;
extern ZTTOOLS_EXPORT LogModule const Hierarchic;
extern ZTTOOLS_EXPORT LogModule const Banner;
extern ZTTOOLS_EXPORT LogModule const TimeBandsGraph;
extern ZTTOOLS_EXPORT LogModule const SystemPackagesManager;
extern ZTTOOLS_EXPORT LogModule const SystemTimeZoneHelper;
extern ZTTOOLS_EXPORT LogModule const Headlines;
extern ZTTOOLS_EXPORT LogModule const CustomizationsValidator;
extern ZTTOOLS_EXPORT LogModule const Network;
extern ZTTOOLS_EXPORT LogModule const DatabaseImages;
extern ZTTOOLS_EXPORT LogModule const Troubleshooting;
extern ZTTOOLS_EXPORT LogModule const DispensingStateMachine;
extern ZTTOOLS_EXPORT LogModule const InactivityMilkRinsingStateMachine;
extern ZTTOOLS_EXPORT LogModule const M4Core;
extern ZTTOOLS_EXPORT LogModule const BrewerTabletCleaning;
extern ZTTOOLS_EXPORT LogModule const ComponentTest;

} // namespace Log
