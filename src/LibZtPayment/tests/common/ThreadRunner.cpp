/*
 * Hands a function to the thread this object lives on and blocks the caller until it has run
 * there.
 */
#include "ThreadRunner.h"

#include <QThread>

ThreadRunner::ThreadRunner(QThread *thread) { moveToThread(thread); }

void ThreadRunner::run(std::function<void()> const &work)
{
    std::promise<void> done;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_pending = &work;
        m_done = &done;
    }
    // By name: no functor object crosses to the other thread.
    QMetaObject::invokeMethod(this, "runPending", Qt::QueuedConnection);
    // The work and the promise are reached by pointer and belong to the caller, so returning
    // earlier would leave runPending() with dangling pointers.
    done.get_future().wait();
}

void ThreadRunner::runPending()
{
    std::function<void()> const *work = nullptr;
    std::promise<void> *done = nullptr;
    {
        std::lock_guard<std::mutex> locker(m_lock);
        work = m_pending;
        done = m_done;
    }
    (*work)();
    done->set_value();
}
