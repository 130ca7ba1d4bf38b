#pragma once

#include "ztcore_export.h"

#include "erogation/AbstractLocalVirtualDatabase.h"

// The generic local virtual database, for models whose settings choose it: every answer is computed from the
// loaded configuration and the machine at the moment of the request, every reported value goes straight into
// the settings, the machine or the dispensing manager. It keeps only the board's phase word.
class ZTCORE_EXPORT LocalVirtualDatabase : public AbstractLocalVirtualDatabase
{
    Q_OBJECT

public:
    // The board states of the phase word's low seven bits.
    static constexpr int StateMask = 0x7F;
    // The value with which the board asks the cup sensor to be switched off.
    static constexpr int DisableCupSensorRequest = 0xAFAF;

    LocalVirtualDatabase();

    // Without a loaded configuration nothing is stored.
    void storeLocalValue(VirtualDB::VDB_Parameter parameter, int value) override;
    // -1 without a loaded configuration.
    int readLocalValue(VirtualDB::VDB_Parameter parameter) override;

    int actuatorBoardPhase() const { return m_actuatorBoardPhase; }
    void setActuatorBoardPhase(int phase) { m_actuatorBoardPhase = phase; }
    // Applies one board phase word; the stored word is left as it is. Always true.
    bool decodeActuatorBoardPhase(int phase);
    // Switches the powder-level sensor of the canister on physical output index + 51; false when the
    // configuration has no such canister or none is loaded.
    bool setCanisterWarning(int index, bool on);

private:
    int m_actuatorBoardPhase = 0x1200;
};
