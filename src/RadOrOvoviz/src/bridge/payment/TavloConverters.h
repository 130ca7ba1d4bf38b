#pragma once

#include "bridge/SecureEnumConverter.h"
#include "kio/payment/Tavlo.h"
#include "payment/hi/HiManager.h"

template <> struct kuvim::SecureEnumTable<payment::hi::HiManager::FileType, kio::payment::Tavlo::FileType, void>
{
    using Core = payment::hi::HiManager;
    using Kio = kio::payment::Tavlo::FileType;
    static constexpr EnumPair<Core::FileType, Kio> pairs[] = {
        { Core::PricesTable, Kio::PricesTable },
        { Core::CompleteConfig, Kio::CompleteConfig },
        { Core::PartialConfig, Kio::PartialConfig },
    };
};

namespace bridge {
namespace payment {

using FileTypeConverter = kuvim::SecureEnumConverter<::payment::hi::HiManager::FileType, kio::payment::Tavlo::FileType>;

} // namespace payment
} // namespace bridge
