#pragma once

#include "WindowsTools.h"
#include "ztcore_export.h"

#include <QMetaProperty>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

template <typename T> class QFutureWatcher;

// Fills a property of its target with the standard output of a command, either waiting for it or in the
// background. The command line is split once into a program and its arguments and run through the tools'
// process runner, never through a shell. The handler is a child of its target.
class ZTCORE_EXPORT CommandProcessPropertyHandler : public QObject
{
    Q_OBJECT

public:
    // Time a blocking command may run, then the grace time of its terminate request before it is killed.
    static constexpr int BlockingTimeoutMs = 2000;
    static constexpr int TerminateGraceMs = 200;

    CommandProcessPropertyHandler(QString const &propertyName, QString const &command, QObject *target,
        std::function<QString(QString)> conversion = {});
    ~CommandProcessPropertyHandler() override;

    // False when the target has no writable property of that name; then every request is refused.
    bool isValid() const { return m_valid; }

    // Runs the command and waits up to BlockingTimeoutMs; true when the property was written. The exit
    // code is not looked at.
    bool requestBlockingProcessing();

public slots:
    // Starts the command in the background; the property is written when it ends.
    void requestNotBlockingProcessing();

signals:
    void notBlockingProcessingFailed(QProcess::ProcessError error);

private slots:
    void notBlockingProcessCommandOutput();

private:
    WindowsTools::Invocation outputInvocation() const;
    void writeOutput(QByteArray const &output);

    QString m_command;
    QObject *m_pTarget;
    std::function<QString(QString)> m_conversion;
    QMetaProperty m_property;
    bool m_valid = false;
    QString m_program;
    QStringList m_arguments;
    // The watcher of the background run, a child of the handler, until the run has ended.
    QFutureWatcher<WindowsTools::Outcome> *m_pBackgroundRun = nullptr;
};
