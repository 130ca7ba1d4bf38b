#pragma once

#include "LogLevel.h"
#include "LogModules.h"
#include "zttools_export.h"

#include <QObject>

#include <atomic>
#include <limits>

// The process-wide outlet of finished log lines; the log manager listens to it.
class ZTTOOLS_EXPORT LogNode : public QObject
{
    Q_OBJECT

public:
    explicit LogNode(QObject *parent = nullptr);

    static LogNode *instance();
    static void log(LogLevel::Level level, LogModules const &modules, QString const &message);
    void _log(LogLevel::Level level, LogModules const &modules, QString const &message);

    // Receivers that drop the lines the log manager drops (the manager itself) count themselves here. While
    // no other receiver listens, such lines need not be built at all.
    void addFilteringListener() { ++m_filteringListeners; }
    void removeFilteringListener() { --m_filteringListeners; }
    bool hasOnlyFilteringListeners();
    // Whether any receiver at all listens: a line nobody receives need not be built either.
    bool hasListeners();

    static LogNode *s_instance;

signals:
    void logged(LogLevel::Level level, Log::Modules const &modules, QString const &message);

protected:
    void connectNotify(QMetaMethod const &signal) override;
    void disconnectNotify(QMetaMethod const &signal) override;

private:
    int listenerCount();

    std::atomic<int> m_filteringListeners { 0 };
    // Unknown (taken as many) until counted.
    std::atomic<int> m_listeners { std::numeric_limits<int>::max() };
    std::atomic<bool> m_listenersChanged { true };
};
