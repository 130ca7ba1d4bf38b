#pragma once

#include <QObject>
#include <QTimer>

// Tells whether the user touched the screen or pressed a key within the last timeout seconds.
class UserActivityMonitor : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive NOTIFY activeChanged)
    Q_PROPERTY(int timeout READ timeout WRITE setTimeout NOTIFY timeoutChanged)

public:
    explicit UserActivityMonitor(QObject *parent = nullptr);
    ~UserActivityMonitor() override;

    bool isActive() const { return m_timer.isActive(); }
    int timeout() const { return m_timer.interval() / 1000; }

    Q_INVOKABLE void restart();

public slots:
    void setTimeout(int seconds);

signals:
    void activeChanged();
    void timeoutChanged(int seconds);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTimer m_timer;
};
