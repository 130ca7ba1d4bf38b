#pragma once

#include "erogation/abstracterogationprotocol/AbstractErogationProtocol.h"
#include "ztcore_export.h"

// What every actuator board of this generation answers alike: how its version and revision are shown, and the
// result codes of its end-of-dispensing message.
class ZTCORE_EXPORT BasicErogationProtocol : public AbstractErogationProtocol
{
    Q_OBJECT

public:
    explicit BasicErogationProtocol(QObject *parent = nullptr);

    // "major.minor" with two minor digits at least; fixed texts with a simulated board.
    QString actuatorBoardVersion() override;
    QString actuatorBoardRevision() override;
    int takeCup() const override { return 1; }
    int completedOk() const override { return 0; }
    int completedKo() const override { return 1; }
    int endSelection() const override { return 2; }
};
