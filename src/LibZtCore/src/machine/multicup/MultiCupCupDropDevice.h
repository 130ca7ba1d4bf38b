#pragma once

#include "machine/multicup/AbstractMultiCupDevice.h"

namespace multicup {

// The cup drop: the electromagnet times of the five columns and the delay before they release.
class ZTCORE_EXPORT MultiCupCupDropDevice : public AbstractMultiCupDevice
{
    Q_OBJECT

public:
    explicit MultiCupCupDropDevice(QObject *parent = nullptr)
        : AbstractMultiCupDevice(CupDrop,
            { VirtualDB::VDB_eMCD_TEMForcellaCadutaBicchC1, VirtualDB::VDB_eMCD_TEMForcellaCadutaBicchC2,
                VirtualDB::VDB_eMCD_TEMForcellaCadutaBicchC3, VirtualDB::VDB_eMCD_TEMForcellaCadutaBicchC4,
                VirtualDB::VDB_eMCD_TEMForcellaCadutaBicchC5, VirtualDB::VDB_eMCD_TDelayEMForcellaCadutaBicch },
            parent)
    {
    }
};

} // namespace multicup
