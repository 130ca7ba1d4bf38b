#pragma once

#include "ztcore_export.h"

#include "VirtualDB.h"

#include <QObject>
#include <QString>

#include <optional>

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
    virtual bool sendSetParameterMessage(VirtualDB::VDB_Parameter parameter, int value);

    // The text of a board boiler-installation state; empty for any other value.
    static QString actuatorBoardStateToString(int state);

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
    // The answers every family gives alike, from the loaded configuration and the machine; empty for any other
    // parameter.
    static std::optional<int> readCommonValue(
        VirtualDB::VDB_Parameter parameter, Configuration *configuration, Machine *hub);
};
