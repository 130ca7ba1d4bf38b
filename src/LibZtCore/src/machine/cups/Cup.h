#pragma once

#include "ztcore_export.h"

#include <QObject>
#include <QString>

namespace core {
namespace cups {

// A kind of cup: a number and a name.
class ZTCORE_EXPORT Cup : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id READ id NOTIFY idChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)

public:
    Cup(QString const &name, int id);

    int id() const { return m_id; }
    QString const &name() const { return m_name; }
    void setName(QString const &name);

signals:
    void idChanged();
    void nameChanged();

protected:
    // For a cup stored after its creation.
    void setId(int id);

private:
    int m_id;
    QString m_name;
};

} // namespace cups
} // namespace core
