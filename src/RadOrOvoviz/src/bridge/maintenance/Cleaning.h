#pragma once

#include "kio/maintenance/Cleaning.h"
#include "ztbridge_export.h"

class Configuration;

namespace bridge {
namespace maintenance {

// The cleaning warnings of the modules this machine has, and a cleaning of one module started by hand.
class ZTBRIDGE_EXPORT Cleaning : public kio::maintenance::Cleaning
{
    Q_OBJECT

public:
    explicit Cleaning(QObject *parent);

    std::vector<Settings> cleanings() const override;
    bool hasCalendarCleaningFeature() const override;
    bool setCleanings(std::vector<Settings> const &cleanings) override;
    std::vector<CleaningState> states() const override;
    bool startCleaning(
        kio::maintenance::RinsingType type, nonstd::optional_lite::optional<std::uint32_t> dose) override;

private slots:
    void onConfigurationChanged(const Configuration *configuration);
};

} // namespace maintenance
} // namespace bridge
