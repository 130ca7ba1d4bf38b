#pragma once

#include "kio/Optional.h"
#include "ztkio_export.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace kio {
namespace maintenance {

// The loaded configuration, choosing another and restoring the factory one.
class ZTKIO_EXPORT Configurations : public QObject
{
    Q_OBJECT

public:
    struct Configuration
    {
        std::uint32_t id = 0;
        // The group file's base name, without folder and extension.
        QString groupName;
    };

    explicit Configurations(QObject *parent)
        : QObject(parent)
    {
    }

    virtual nonstd::optional_lite::optional<Configuration> configuration() const = 0;
    virtual bool selectConfiguration(Configuration const &configuration) = 0;
    virtual bool restoreFactory(QString const &groupName) = 0;

signals:
    void factoryRestored(bool success);
    void configurationSelected(bool success);
};

} // namespace maintenance
} // namespace kio
