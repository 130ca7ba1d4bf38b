#pragma once

#include "kio/hardware/Boilers.h"
#include "ztbridge_export.h"

namespace bridge {
namespace hardware {

// The machine's boilers and the actuator board's boiler-emptying procedure.
class ZTBRIDGE_EXPORT Boilers : public kio::hardware::Boilers
{
    Q_OBJECT

public:
    explicit Boilers(QObject *parent);

    void setEmptyBoilerState(EmptyBoilerState state) override;
    EmptyBoilerState emptyBoilerState() const override;
    void manualBoilerInstallation(BoilerType boiler) override;
    void emptyHydraulicCircuit() override;
    bool espressoBoilerAvailable() const override;
    bool instantBoilerAvailable() const override;
    bool steamBoilerAvailable() const override;
    bool espressoBoilerForInstantAvailable() const override;
    bool steamPresetBoilerAvailable() const override;
};

} // namespace hardware
} // namespace bridge
