#pragma once

#include "kio/maintenance/Configurations.h"
#include "ztbridge_export.h"

namespace bridge {
namespace maintenance {

// The loaded configuration and its group; another configuration of a group selected, a group restored from its
// factory copy. Group names from outside are plain file names inside the configuration folders.
class ZTBRIDGE_EXPORT Configurations : public kio::maintenance::Configurations
{
    Q_OBJECT

public:
    explicit Configurations(QObject *parent);

    nonstd::optional_lite::optional<Configuration> configuration() const override;
    bool selectConfiguration(Configuration const &configuration) override;
    bool restoreFactory(QString const &groupName) override;

    // A name that reaches no file outside its folder: not empty, not "." or "..", no separator and no NUL.
    static bool isPlainFileName(QString const &name);
};

} // namespace maintenance
} // namespace bridge
