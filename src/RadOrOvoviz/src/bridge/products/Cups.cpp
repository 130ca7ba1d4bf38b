#include "bridge/products/Cups.h"

#include "bridge/products/LoadedConfiguration.h"
#include "configuration/Configuration.h"

namespace bridge {
namespace products {

Cups::Cups(QObject *parent)
    : kio::products::Cups(parent)
{
}

std::vector<nonstd::optional_lite::optional<Cups::Cup>> Cups::turrets() const
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    std::vector<nonstd::optional_lite::optional<Cup>> result;
    for (bool const first : { true, false }) {
        if (!(first ? configuration->cupTypeInTurret1() : configuration->cupTypeInTurret2())) {
            result.emplace_back();
            continue;
        }
        Cup cup;
        cup.maximumQuantity = static_cast<std::uint8_t>(configuration->maximumQuantityCupInTurretN(first));
        result.emplace_back(cup);
    }
    return result;
}

} // namespace products
} // namespace bridge
