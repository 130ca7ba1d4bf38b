#pragma once

#include "zttools_export.h"

#include <QObject>
#include <QString>

namespace monitored_threads {

// A supervised object; it holds nothing in the desktop build.
class ZTTOOLS_EXPORT MonitoredItem : public QObject
{
    Q_OBJECT

public:
    MonitoredItem(QObject *parent, QString const &name);
};

} // namespace monitored_threads
