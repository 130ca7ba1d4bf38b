#pragma once

#include "zttools_export.h"

#include <QSignalTransition>

#include <functional>

class QState;

namespace zttools::declarativestatemachine {

// A signal transition that fires only while its guard returns true. An empty guard always passes.
class ZTTOOLS_EXPORT GuardedSignalTransition : public QSignalTransition
{
    Q_OBJECT
public:
    GuardedSignalTransition(
        QObject const *sender, char const *signal, QState *sourceState, std::function<bool()> guard);

protected:
    bool eventTest(QEvent *event) override;

private:
    std::function<bool()> m_guard;
};

} // namespace zttools::declarativestatemachine
