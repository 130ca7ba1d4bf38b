/*
 * Dispatches one command line already split into words: the first word selects an entry in the
 * command map, the rest are counted against that entry and passed to its handler. An unknown name,
 * a wrong count or a thrown std::exception is answered from here; a successful command is left to
 * its handler to answer. A command has to be registered before its line arrives, otherwise the
 * client gets the list of valid commands.
 */
#include "TestConsoleApi.h"

#include "common/GLogs.h"

#include "kio/persistence/Logs.h"

#include <exception>

namespace testconsole {

TestConsoleApi::TestConsoleApi(connectivity::Environment &)
    : QObject(nullptr)
{
}

void TestConsoleApi::registerCommand(
    QString const &name, std::function<void(QStringList const &)> handler, int argumentCount, QString const &syntax)
{
    CommandRegistration registration;
    registration.handler = std::move(handler);
    registration.argumentCount = argumentCount;
    registration.syntax = syntax;
    m_commands[name] = std::move(registration);
}

QString TestConsoleApi::formatCommandSyntax(QString const &name, QString const &syntax)
{
    return name + QStringLiteral("\n    ") + syntax + QStringLiteral("\n");
}

void TestConsoleApi::sendCommandSyntax(QString const &name, CommandRegistration const &registration)
{
    emit notifyString(QStringLiteral("Invalid syntax for command ") + name + QStringLiteral("\nExpected:\n")
        + formatCommandSyntax(name, registration.syntax));
}

// The map is ordered by name, so the help lists the commands in name order, whatever the order of
// registration.
void TestConsoleApi::sendGlobalSyntax()
{
    QString text = QStringLiteral("Invalid command received\nValid commands:\n");
    for (auto const &command : m_commands)
        text += formatCommandSyntax(command.first, command.second.syntax);
    emit notifyString(text);
}

void TestConsoleApi::onCommandReceived(QStringList &words)
{
    if (words.isEmpty())
        return;
    // Removing the name shortens the caller's list, so the count below covers arguments alone:
    // "createBeverage Mocha 12" leaves 2 words, which matches its registered count of 2.
    QString const name = words.takeFirst();
    // A blank line arrives as one empty word rather than as an empty list; it ends here without
    // any answer.
    if (name.isEmpty())
        return;
    auto const found = m_commands.find(name);
    if (found == m_commands.end()) {
        sendGlobalSyntax();
        return;
    }
    if (words.size() != found->second.argumentCount) {
        sendCommandSyntax(name, found->second);
        return;
    }
    // A copy: a handler may register commands again.
    std::function<void(QStringList const &)> const handler = found->second.handler;
    if (!handler)
        return;
    // The data model refuses values without counterpart by throwing; the client gets "NOK", the program runs on.
    try {
        handler(words);
    } catch (std::exception const &error) {
        if (connectivity::gLogs)
            connectivity::gLogs->push(kio::persistence::Logs::Level::Warning, kio::persistence::Logs::Module::Global,
                QLatin1String(Q_FUNC_INFO) + QStringLiteral(" Command ") + name
                    + QStringLiteral(" refused by the data model: ") + QString::fromLocal8Bit(error.what()));
        emit notifyResult(false);
    }
}

} // namespace testconsole
