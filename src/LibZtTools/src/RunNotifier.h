#pragma once

#include "SignalEmitter.h"
#include "zttools_export.h"

#include <QRunnable>

namespace zttools {

// A runnable that only emits a signal: handed to a thread pool, it tells whoever connected to its
// emitter's notify() that the pool has reached it.
class ZTTOOLS_EXPORT RunNotifier : public QRunnable
{
public:
    void run() override;
    ~RunNotifier() override;

    SignalEmitter *emitter() { return &m_emitter; }

private:
    SignalEmitter m_emitter;
};

} // namespace zttools
