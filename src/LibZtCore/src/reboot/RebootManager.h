#pragma once

#include "machine/TaskTimer.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QString>

// Restarts the application or the whole system, each announced with a message and a short delay, and keeps
// one timer per scheduled reboot of the active configuration.
class ZTCORE_EXPORT RebootManager : public QObject
{
    Q_OBJECT

public:
    explicit RebootManager(QObject *parent = nullptr);

    QList<TaskTimer *> rebootTimers() const { return m_rebootTimers; }

    // From payment's reservation of a product to the end of its dispensing: a restart then would leave the sale
    // unfinished (credit taken, nothing made or nothing recorded).
    static bool saleInProgress();

public slots:
    // Rebuilds the timers from the saved reboot schedule of the active configuration.
    void updateRebootTimers();
    void rebootSystem();
    void rebootSystemImmediately();
    void rebootApplication();
    void rebootApplicationImmediately();

signals:
    void systemRebootsMessage(QString message, int delay);
    void appRebootsMessage(QString message, int delay);

private slots:
    void quitApplication();

private:
    void deleteRebootTimers();
    // Asks the launcher for the reboot and tells the user when it refuses.
    void requestSystemReboot();
    // The end of an announced delay: the action runs once no sale is in progress (held: said already).
    void afterTheSale(void (RebootManager::*action)(), bool held = false);
    static bool isBoard();
    static void beep();

    QList<TaskTimer *> m_rebootTimers;
};
