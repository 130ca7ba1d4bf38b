#pragma once

#include "ztgui_export.h"

#include <QMetaType>
#include <QString>

// The lock of a technician-menu page: while active the technician may not leave it.
class ZTGUI_EXPORT PageLock
{
    Q_GADGET
    Q_PROPERTY(bool active MEMBER m_active)
    Q_PROPERTY(QString message MEMBER m_message)

public:
    PageLock() = default;
    PageLock(bool active, QString const &message)
        : m_active(active)
        , m_message(message)
    {
    }

    bool active() const { return m_active; }
    QString message() const { return m_message; }

    bool operator==(PageLock const &other) const { return m_active == other.m_active && m_message == other.m_message; }
    bool operator!=(PageLock const &other) const { return !(*this == other); }

private:
    bool m_active = false;
    QString m_message;
};

Q_DECLARE_METATYPE(PageLock)
