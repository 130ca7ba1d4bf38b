#pragma once

#include "kio/maintenance/InactivityCleaning.h"
#include "ztbridge_export.h"

class Configuration;

namespace bridge {
namespace maintenance {

// The cleanings run after a time without dispensing.
class ZTBRIDGE_EXPORT InactivityCleaning : public kio::maintenance::InactivityCleaning
{
    Q_OBJECT

public:
    explicit InactivityCleaning(QObject *parent);

    std::vector<Settings> cleanings() const override;

private slots:
    void onConfigurationChanged(const Configuration *configuration);
};

} // namespace maintenance
} // namespace bridge
