#pragma once

#include "kio/priv/AbstractFactory.h"

// Every interface of the API, declared, and the abstract factory of each namespace in its base order.
namespace kio {

namespace interface {
class Playlists;
class Screensaver;
class UIOptions;
class NativeUI;
class EnergySaving;
class Logo;
class Selection;
class FooterLogo;
class NewsFeed;
class EnergySavingParametersLimits;
class SelectionQRCode;
class ReceiptQRCode;
class Dispensing;
class LoyaltyQRCode;

using Factory = priv::AbstractFactory<Playlists, Screensaver, UIOptions, NativeUI, EnergySaving, Logo, Selection,
    FooterLogo, NewsFeed, EnergySavingParametersLimits, SelectionQRCode, ReceiptQRCode, Dispensing, LoyaltyQRCode>;
} // namespace interface

namespace hardware {
class Door;
class Brewer;
class CupSensor;
class BoilerTemperature;
class DiskSpace;
class SlaveMachines;
class Reboot;
class TestComponents;
class DispensingCalibration;
class Boilers;
class Pumps;
class Fan;
class EspressoGroup;
class CupDispenser;
class Sensors;
class Modem;
class CodeScanner;
class BLE;
class UART;
class DADD;
class BoilerParametersLimits;
class Ethernet;
class Wifi;

using Factory = priv::AbstractFactory<Door, Brewer, CupSensor, BoilerTemperature, DiskSpace, SlaveMachines, Reboot,
    TestComponents, DispensingCalibration, Boilers, Pumps, Fan, EspressoGroup, CupDispenser, Sensors, Modem,
    CodeScanner, BLE, UART, DADD, BoilerParametersLimits, Ethernet, Wifi>;
} // namespace hardware

namespace misc {
class States;
class Events;
class Crypt;
class Files;
class Watchdog;

using Factory = priv::AbstractFactory<States, Events, Crypt, Files, Watchdog>;
} // namespace misc

namespace staticsettings {
class Characteristics;
class Operator;
class Paths;
class Date;
class Languages;
class Network;
class Display;
class EndLineTest;
class BoilerCapabilities;
class EnergySavingCapabilities;
class RollingTextsCapabilities;

using Factory = priv::AbstractFactory<Characteristics, Operator, Paths, Date, Languages, Network, Display, EndLineTest,
    BoilerCapabilities, EnergySavingCapabilities, RollingTextsCapabilities>;
} // namespace staticsettings

namespace statistics {
class Delivery;
class Settings;
class Evadts;
class CleaningEvents;

using Factory = priv::AbstractFactory<Delivery, Settings, Evadts, CleaningEvents>;
} // namespace statistics

namespace products {
class Recipes;
class Categories;
class Canisters;
class Beverages;
class Customizations;
class NutritionalInformation;
class Products;
class Promotions;
class CoffeesToGo;
class Upsellings;
class Cups;
class Filters;
class FlatRecipes;

using Factory = priv::AbstractFactory<Recipes, Categories, Canisters, Beverages, Customizations, NutritionalInformation,
    Products, Promotions, CoffeesToGo, Upsellings, Cups, Filters, FlatRecipes>;
} // namespace products

namespace payment {
class Payments;
class TimeBands;
class ProductsPrice;
class Tavlo;
class RemoteSelectorMdb;
class VirtualCredits;

using Factory = priv::AbstractFactory<Payments, TimeBands, ProductsPrice, Tavlo, RemoteSelectorMdb, VirtualCredits>;
} // namespace payment

namespace maintenance {
class Cleaning;
class AutomaticRinsing;
class InactivityCleaning;
class Maintenance;
class SolidWaste;
class Failures;
class Configurations;

using Factory = priv::AbstractFactory<Cleaning, AutomaticRinsing, InactivityCleaning, Maintenance, SolidWaste, Failures,
    Configurations>;
} // namespace maintenance

namespace persistence {
class Logs;
class ObjectDownloadsLog;
class FileDownloadsLog;
class RemoteRequests;

using Factory = priv::AbstractFactory<Logs, ObjectDownloadsLog, FileDownloadsLog, RemoteRequests>;
} // namespace persistence

namespace connectivity {
class Orbix;
class Management;
class VSPProtocol;
class Ardea;
class Tamber;
class Televend;
class Nimbex;
class Touchless;

using Factory = priv::AbstractFactory<Orbix, Management, VSPProtocol, Ardea, Tamber, Televend, Nimbex, Touchless>;
} // namespace connectivity

} // namespace kio
