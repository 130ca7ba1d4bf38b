#pragma once

#include "erogation/testprocedures/NotifiedTimer.h"
#include "ztcore_export.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <chrono>

Q_DECLARE_METATYPE(std::chrono::seconds)

namespace core {
namespace test {
namespace procedures {

// An unattended endurance test: one attempt after another, each followed by its pause, its progress kept in a
// counter file that exists exactly while the test runs, so that it goes on after a reboot.
class ZTCORE_EXPORT TestProcedure : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool initiated READ initiated NOTIFY initiatedChanged)
    Q_PROPERTY(std::chrono::seconds timeLeft READ timeLeft NOTIFY timeLeftChanged)
    Q_PROPERTY(QString attemptInfo READ attemptInfo NOTIFY currentAttemptChanged)

public:
    struct Config
    {
        QString name;
        quint16 maxAttempts = 0;
        QString counterFileName;
    };

    // What an attempt asks for.
    enum Outcome
    {
        OutcomeStop = 0,
        OutcomeContinue = 1,
        OutcomeReboot = 2
    };

    explicit TestProcedure(QObject *parent = nullptr);
    ~TestProcedure() override;

    virtual void setup() { }
    virtual Config config() const = 0;
    virtual int execute() { return OutcomeContinue; }
    virtual std::chrono::seconds pauseAfter() const { return std::chrono::seconds(0); }
    virtual QString attemptInfo() const { return QString(); }

    QString name() const { return config().name; }
    bool start();
    bool resume();
    bool initiated() const;
    bool keepGoing() const;
    std::chrono::seconds timeLeft() const;
    QString counterFilePath() const;
    bool createCounterFile();
    bool readCounter();
    [[nodiscard]] bool writeCounter();
    void deleteCounterFile();
    void processExecution();

    Q_INVOKABLE void stop();

signals:
    void failure();
    void initiatedChanged();
    void currentAttemptChanged();
    void timeLeftChanged();

protected:
    quint16 attemptsCompleted() const { return m_attemptsCompleted; }

private slots:
    void onTimeout();
    void onFailure();

private:
    [[nodiscard]] bool writeValue(qint16 value);

    quint16 m_attemptsCompleted = 0;
    int m_lastOutcome = OutcomeStop;
    NotifiedTimer m_timer;
};

} // namespace procedures
} // namespace test
} // namespace core
