#pragma once

#include "ztkio_export.h"

#include <QObject>
#include <QStringList>

namespace kio {
namespace misc {

// The machine's files as remote services would see them; nothing implements it.
class ZTKIO_EXPORT Files : public QObject
{
    Q_OBJECT

public:
    explicit Files(QObject *parent)
        : QObject(parent)
    {
    }

    virtual QStringList files() const = 0;
};

} // namespace misc
} // namespace kio
