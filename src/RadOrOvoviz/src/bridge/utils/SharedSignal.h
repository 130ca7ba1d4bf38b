#pragma once

#include "ztbridge_export.h"

#include <QObject>

namespace bridge {

// A change notice: a class keeps one instance without parent, each of its objects re-emits signal() as its
// own change signal, and a change made through any object emits it.
class ZTBRIDGE_EXPORT SharedSignal : public QObject
{
    Q_OBJECT

public:
    explicit SharedSignal(QObject *parent = nullptr);

signals:
    void signal();
};

} // namespace bridge
