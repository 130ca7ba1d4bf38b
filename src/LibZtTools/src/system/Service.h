#pragma once

#include "zttools_export.h"

#include <QObject>

namespace zttools {
namespace system {

// A system service the user interface can switch on and off.
class ZTTOOLS_EXPORT Service : public QObject
{
    Q_OBJECT

public:
    enum Id
    {
        Ntp = 0
    };
    Q_ENUM(Id)

    explicit Service(Id id)
        : m_id(id)
    {
    }

    Id id() const { return m_id; }

    virtual bool available() const = 0;
    virtual void enable(bool on) = 0;
    virtual bool enabled() const = 0;
    virtual void refresh() = 0;

signals:
    void enableChanged();

private:
    Id const m_id;
};

} // namespace system
} // namespace zttools
