#pragma once

#include "kio/Types.h"
#include "ztbridge_export.h"

namespace bridge {
namespace products {

// Shared by the accessors that delete customisations.
class ZTBRIDGE_EXPORT CustomizationsHelper
{
public:
    CustomizationsHelper() = delete;

    // Removes the customisation from every recipe that has it and deletes its rows.
    static void deleteCustomizationImp(kio::CustomizationDbId id);
};

} // namespace products
} // namespace bridge
