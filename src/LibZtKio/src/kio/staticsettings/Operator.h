/*
 * Hands out the operator's contact texts through one pure virtual getter; the struct is returned
 * by value and no signal announces a change, so callers ask again for current texts.
 */
#pragma once

#include "ztkio_export.h"

#include <QObject>
#include <QString>

namespace kio {
namespace staticsettings {

// The operator's details.
class ZTKIO_EXPORT Operator : public QObject
{
    Q_OBJECT

public:
    struct Informations
    {
        QString serviceNumber;
        QString technicianName;
        QString societyName;
        QString societyAddress;
    };

    explicit Operator(QObject *parent)
        : QObject(parent)
    {
    }

    virtual Informations informations() const = 0;
};

} // namespace staticsettings
} // namespace kio
