#pragma once

#include "kio/Interfaces.h"

#include <memory>

namespace kio {

// The ten factories the implementing side hands to the using side; destroyed in reverse member order.
struct Factories
{
    std::unique_ptr<interface::Factory> interfaceFactory;
    std::unique_ptr<hardware::Factory> hardwareFactory;
    std::unique_ptr<misc::Factory> miscFactory;
    std::unique_ptr<staticsettings::Factory> staticSettingsFactory;
    std::unique_ptr<statistics::Factory> statisticsFactory;
    std::unique_ptr<products::Factory> productsFactory;
    std::unique_ptr<payment::Factory> paymentFactory;
    std::unique_ptr<maintenance::Factory> maintenanceFactory;
    std::unique_ptr<persistence::Factory> persistenceFactory;
    std::unique_ptr<connectivity::Factory> connectivityFactory;
};

} // namespace kio
