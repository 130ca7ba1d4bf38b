#pragma once

#include "machine/multicup/AbstractMultiCupDevice.h"

namespace multicup {

// The cup claw: beeps while it moves outside a dispensing and reports each return to ready.
class ZTCORE_EXPORT MultiCupCupClawDevice : public AbstractMultiCupDevice
{
    Q_OBJECT

public:
    explicit MultiCupCupClawDevice(QObject *parent = nullptr);

public slots:
    void handleStatusChanged() override;
};

} // namespace multicup
