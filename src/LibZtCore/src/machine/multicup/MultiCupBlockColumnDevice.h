#pragma once

#include "machine/multicup/AbstractMultiCupDevice.h"

namespace multicup {

// The block of columns; nothing to configure.
class ZTCORE_EXPORT MultiCupBlockColumnDevice : public AbstractMultiCupDevice
{
    Q_OBJECT

public:
    explicit MultiCupBlockColumnDevice(QObject *parent = nullptr)
        : AbstractMultiCupDevice(BlockColumn, {}, parent)
    {
    }
};

} // namespace multicup
