#pragma once

#include "ztkio_export.h"

#include <QObject>

namespace kio {
namespace connectivity {

// Which connectivity services may run; a service runs only while its flag is true.
class ZTKIO_EXPORT Management : public QObject
{
    Q_OBJECT

public:
    explicit Management(QObject *parent)
        : QObject(parent)
    {
    }

    virtual bool orbixEnabled() const = 0;
    virtual bool tavloEnabled() const = 0;
    virtual bool tamberEnabled() const = 0;
    virtual bool ardeaEnabled() const = 0;
    virtual bool vspprotocolEnabled() const = 0;
    virtual bool televendEnabled() const = 0;
    virtual bool touchlessEnabled() const = 0;
    virtual bool remoteSelectorMdbEnabled() const = 0;
    virtual bool nimbexEnabled() const = 0;

signals:
    void orbixEnabledChanged(bool enabled);
    void tavloEnabledChanged(bool enabled);
    void tamberEnabledChanged(bool enabled);
    void ardeaEnabledChanged(bool enabled);
    void vspprotocolEnabledChanged(bool enabled);
    void televendEnabledChanged(bool enabled);
    void touchlessEnabledChanged(bool enabled);
    void remoteSelectorEnabledChanged(bool enabled);
    void nimbexEnabledChanged(bool enabled);
};

} // namespace connectivity
} // namespace kio
