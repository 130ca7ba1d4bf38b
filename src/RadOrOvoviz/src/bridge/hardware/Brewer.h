#pragma once

#include "kio/hardware/Brewer.h"
#include "ztbridge_export.h"

namespace bridge {
namespace hardware {

// The espresso brewer's restart and its pending question.
class ZTBRIDGE_EXPORT Brewer : public kio::hardware::Brewer
{
    Q_OBJECT

public:
    explicit Brewer(QObject *parent);

    void restartBrewer() override;
    void skipRestart() override;
    bool initAvailable() override;
};

} // namespace hardware
} // namespace bridge
