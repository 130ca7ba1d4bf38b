#pragma once

#include "kio/Optional.h"
#include "kio/hardware/SlaveMachines.h"
#include "multimachines/BaseSlaveMachine.h"
#include "ztbridge_export.h"

namespace MultiMachines {
class RemoteTemperatureManager;
}

namespace bridge {
namespace hardware {

// The fridge temperatures of the attached slave machines, in tenths of a degree.
class ZTBRIDGE_EXPORT SlaveMachines : public kio::hardware::SlaveMachines
{
    Q_OBJECT

public:
    explicit SlaveMachines(QObject *parent);

    std::vector<int> temperatures_dC() const override;

    // A fridge text as a slave sends it ("4.1 °C", "-2.5", "7") in tenths of a degree, to the nearest tenth with
    // halves away from zero; absent when it is no number.
    static nonstd::optional_lite::optional<int> fridgeTenths(QString const &text);

    // The active slave's temperature reader; none while cold products are simulated.
    MultiMachines::RemoteTemperatureManager *remoteTemperatureManager(
        MultiMachines::BaseSlaveMachine::SlaveMachinesNumber const &number) const;
    void connectAllTemperatureManagers();

private slots:
    void connectTemperatureManager(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number);
};

} // namespace hardware
} // namespace bridge
