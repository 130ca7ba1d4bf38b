#pragma once

#include "kio/maintenance/AutomaticRinsing.h"
#include "ztbridge_export.h"

class Configuration;

namespace bridge {
namespace maintenance {

// The weekly automatic rinses, through the technician menu's maintenance copy.
class ZTBRIDGE_EXPORT AutomaticRinsing : public kio::maintenance::AutomaticRinsing
{
    Q_OBJECT

public:
    explicit AutomaticRinsing(QObject *parent);

    nonstd::optional_lite::optional<std::vector<Rinsing>> rinsingData() const override;
    // Every entry is converted before anything changes; a bad one throws with the copy untouched. True when the
    // schedule was stored.
    bool setRinsingData(nonstd::optional_lite::optional<std::vector<Rinsing>> const &rinsings) override;

private slots:
    void onConfigurationChanged(const Configuration *configuration);
};

} // namespace maintenance
} // namespace bridge
