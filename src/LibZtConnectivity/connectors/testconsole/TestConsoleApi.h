#pragma once

#include "kio/Optional.h"
#include "ztconnectivity_export.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>

namespace connectivity {
class Environment;
} // namespace connectivity

namespace testconsole {

// The console's commands by name: checks the name and the number of words, calls the handler or answers with
// the syntax help.
class ZTCONNECTIVITY_EXPORT TestConsoleApi : public QObject
{
    Q_OBJECT

public:
    struct CommandRegistration
    {
        std::function<void(QStringList const &)> handler;
        int argumentCount = 0;
        QString syntax;
    };

    explicit TestConsoleApi(connectivity::Environment &environment);

    // Replaces an earlier registration under the same name.
    void registerCommand(QString const &name, std::function<void(QStringList const &)> handler, int argumentCount,
        QString const &syntax);

    static QString formatCommandSyntax(QString const &name, QString const &syntax);
    void sendCommandSyntax(QString const &name, CommandRegistration const &registration);
    void sendGlobalSyntax();

public slots:
    void onCommandReceived(QStringList &words);

signals:
    void notifyString(QString const &response);
    void notifyResult(bool success, nonstd::optional<std::uint32_t> result = nonstd::nullopt);

private:
    std::map<QString, CommandRegistration> m_commands;
};

} // namespace testconsole
