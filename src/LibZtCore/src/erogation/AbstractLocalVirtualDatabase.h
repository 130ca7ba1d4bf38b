#pragma once

#include "ztcore_export.h"

#include "VirtualDB.h"

#include <QObject>
#include <QString>

class Configuration;
class Machine;
class TimeCleaning;

// The system's copy of the actuator board's parameter table. It answers the board's parameter requests from
// the configuration and the machine's state and stores what the board reports; a parameter number of
// VdbFailureOffset or above is a board failure number whose value is the failure's state. Each machine
// family derives its own tables from it.
class ZTCORE_EXPORT AbstractLocalVirtualDatabase : public QObject
{
    Q_OBJECT

public:
    AbstractLocalVirtualDatabase();

    // A board report; failure numbers go through the failure converter into the machine's failure states.
    virtual void storeLocalValue(VirtualDB::VDB_Parameter parameter, int value);
    // The answer to a board request; a failure number answers the failure's active state.
    virtual int readLocalValue(VirtualDB::VDB_Parameter parameter);
    // Sends one SetParameter message (number and value as 16-bit words) while a configuration is loaded.
    [[nodiscard]] virtual bool sendSetParameterMessage(VirtualDB::VDB_Parameter parameter, int value);

    // The text of a board boiler-installation state; empty for any other value.
    static QString actuatorBoardStateToString(int state);
    // Whether a chiller CAN address is one the bus can reach: a booth unit or the digital-output unit.
    static bool isValidChillerId(int id);

signals:
    void phaseCheckBoiler();
    void startBoilersAutomaticInstallationPhase();
    void phaseHeating();
    void phaseReady();
    void hydraulicCircuitAnswerReceived(bool answer);
    void stirrerSugarAnswered(int answer);
    void cupSensorValueChanged(ushort value);
    void changeFillEmptyBoilersMenuAvailability();
    void timeToClean(TimeCleaning *timeCleaning);
    void teabrewerStatusReceived(int status);

protected:
    // What a derived table answers from and stores into.
    struct Scope
    {
        Configuration *configuration = nullptr;
        Machine *hub = nullptr;
    };

    // Null before a configuration is loaded.
    static Configuration *loadedConfiguration();
    static Machine *currentMachine();
    // The parameter's name between double quotes, as the log lines show it.
    static QString quotedName(int parameter);
    // The scope of a board request, or of a board report, once its Debug line is logged under the caller's
    // signature; empty, with nothing logged, while no configuration is loaded or there is no machine.
    static Scope openRequest(char const *signature, VirtualDB::VDB_Parameter parameter);
    static Scope openReport(char const *signature, VirtualDB::VDB_Parameter parameter, int value);
    // The short name of a decoded board state.
    static void logBoardState(char const *name);
    // What every family does on the installation states 0 to 4 of the board's phase word, after logging the
    // state's short name; nothing for any other state.
    void decodeInstallationState(int state, Machine *hub);
    // Logs the parameter as supported without a value of its own and answers 1.
    static int supportedWithoutValue(VirtualDB::VDB_Parameter parameter);

    // The answers every family gives alike, from the loaded configuration and the machine; the base behaviour
    // for any other parameter.
    int readCommonValue(VirtualDB::VDB_Parameter parameter, Configuration *configuration, Machine *hub);
    // The reports every family stores alike; false, with nothing done, for any other parameter.
    [[nodiscard]] bool storeCommonValue(VirtualDB::VDB_Parameter parameter, int value, Configuration *configuration, Machine *hub);

private:
    static void storeChillerId(Configuration *configuration, int value);
};
