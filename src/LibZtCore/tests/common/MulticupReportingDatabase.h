#pragma once

#include "erogation/VeltaMiravelTamberLocalVirtualDatabase.h"

// The machine family's database as the executable's own: besides storing them, it hands the multicup module's
// reports to the machine's multicup manager and its device tree.
class MulticupReportingDatabase : public VeltaMiravelTamberLocalVirtualDatabase
{
    Q_OBJECT

public:
    void storeLocalValue(VirtualDB::VDB_Parameter parameter, int value) override;
};
