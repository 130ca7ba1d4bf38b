#pragma once

#include "ztkio_export.h"

#include <QObject>
#include <QString>

namespace kio {
namespace connectivity {

// The service of the Tamber model: the versions it reports.
class ZTKIO_EXPORT Tamber : public QObject
{
    Q_OBJECT

public:
    struct Versions
    {
        QString sdkVersion;
        QString uiVersion;
    };

    explicit Tamber(QObject *parent)
        : QObject(parent)
    {
    }

    virtual void versionsChanged(Versions const &versions) = 0;
};

} // namespace connectivity
} // namespace kio
