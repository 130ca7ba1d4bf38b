#pragma once

#include "ztkio_export.h"

#include <QFileInfo>
#include <QObject>

namespace kio {
namespace interface {

// The customer screen's footer logo. This machine has no implementation.
class ZTKIO_EXPORT FooterLogo : public QObject
{
    Q_OBJECT

public:
    explicit FooterLogo(QObject *parent)
        : QObject(parent)
    {
    }

    virtual QFileInfo footerLogo() const = 0;
    virtual void setFooterLogo(QFileInfo const &file) = 0;

signals:
    void changed();
};

} // namespace interface
} // namespace kio
