#pragma once

#include "configuration/TimeCleaning.h"
#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"

// The family's local virtual database: the board's cup presence, cup dispenser, syrup splash, espresso brewer
// phase, multi-cup and vacuum reports become actions on the machine; every other parameter is the base's.
class VeltaMiravelLocalVirtualDatabase : public VeltaMiravelTamberLocalVirtualDatabase
{
    Q_OBJECT

public:
    VeltaMiravelLocalVirtualDatabase();
    ~VeltaMiravelLocalVirtualDatabase() override;

    // Without a loaded configuration the value is dropped.
    void storeLocalValue(VirtualDB::VDB_Parameter parameter, int value) override;
    // -1 without a loaded configuration.
    int readLocalValue(VirtualDB::VDB_Parameter parameter) override;

    // The rinses that a syrup splash report asks for.
    TimeCleaning *syrup1RinseTimer() { return &m_syrup1RinseTimer; }
    TimeCleaning *syrup2RinseTimer() { return &m_syrup2RinseTimer; }

private:
    void storeCupPresence(int value);
    void storeSyrupSplash(int value);
    void storeMulticupStatus(VirtualDB::VDB_Parameter parameter, int value);

    TimeCleaning m_syrup1RinseTimer;
    TimeCleaning m_syrup2RinseTimer;
};
