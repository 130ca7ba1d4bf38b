#pragma once

#include <QObject>

#include <functional>
#include <future>
#include <mutex>

class QThread;

// Runs work on another thread and waits for it. The work is handed over through standard library locks, which a
// thread checker sees; the event queue's own locks are invisible to it.
class ThreadRunner : public QObject
{
    Q_OBJECT

public:
    // Moves itself onto the thread, which must run an event loop; never call run() from that thread.
    explicit ThreadRunner(QThread *thread);

    void run(std::function<void()> const &work);

private slots:
    void runPending();

private:
    std::mutex m_lock;
    std::function<void()> const *m_pending = nullptr;
    std::promise<void> *m_done = nullptr;
};
