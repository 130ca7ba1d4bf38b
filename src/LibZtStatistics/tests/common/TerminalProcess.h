#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

// Runs a terminal simulator script with the arguments while this thread's event loop serves the machine's
// side; the JSON object of its last output line, warned about with the output when it is not "ok".
QJsonObject runTerminalScript(QString const &script, QStringList const &arguments);
