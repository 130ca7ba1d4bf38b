#pragma once

#include "ztkio_export.h"

#include <QFileInfo>
#include <QObject>

namespace kio {
namespace interface {

// The customer screen's logo.
class ZTKIO_EXPORT Logo : public QObject
{
    Q_OBJECT

public:
    explicit Logo(QObject *parent)
        : QObject(parent)
    {
    }

    virtual QFileInfo logo() const = 0;
    virtual void setLogo(QFileInfo const &file) = 0;

signals:
    void changed();
};

} // namespace interface
} // namespace kio
