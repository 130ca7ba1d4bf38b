#pragma once

#include "machine/connectivity/modem3G/Modem3GNamespace.h"
#include "ztcore_export.h"

#include <QList>
#include <QString>
#include <QStringList>

// The modem's answers turned into values, without the line: what the AT executor reads from each answer.
// An answer is split at line feeds with empty pieces kept, so a line keeps the carriage return before its line
// feed. A parser that finds no value answers false (or -1) and leaves its out-parameters as they were.
namespace atanswers {

ZTCORE_EXPORT QStringList lines(QString const &answer);
// "OK" anywhere: the success of a set-command.
ZTCORE_EXPORT bool isOk(QString const &answer);
// The first non-empty piece at line feeds that does not contain the skipped text (the command's echo).
ZTCORE_EXPORT QString firstLineNotEmpty(QString const &text, QString const &skip);
// A decimal number with blanks around it; 0 for anything else.
ZTCORE_EXPORT int number(QString const &text);

ZTCORE_EXPORT modem3Gnamespace::SimStatus simStatus(QString const &answer);

// The operator of one "AT+COPS?" answer (its third field, quotes kept). incompleteLines counts the "+COPS:" lines
// of two fields or fewer met before the operator, or in the whole answer when there is none: each costs a pause.
ZTCORE_EXPORT bool currentOperator(QString const &answer, QString &name, int &incompleteLines);
// Country and network codes of a numeric operator of more than 4 digits.
ZTCORE_EXPORT bool mccAndMnc(QString const &answer, QString &mcc, QString &mnc);
ZTCORE_EXPORT bool imsi(QString const &answer, QString &value);
ZTCORE_EXPORT bool imei(QString const &answer, QString &value);
ZTCORE_EXPORT bool rssi(QString const &answer, int &value);

// One registration line: the roaming flag, and the location and cell when the line has them.
struct CregLine
{
    bool isRoaming = false;
    bool hasLocation = false;
    QString locationAreaCode;
    QString cellId;
};
// Every registration line with a status, in order: the last one wins.
ZTCORE_EXPORT QList<CregLine> cregLines(QString const &answer);

// The commands of a family; empty where the family sends nothing.
ZTCORE_EXPORT QString chanceLeftCommand(modem3Gnamespace::Modems model);
ZTCORE_EXPORT QString manufacturerCommand(modem3Gnamespace::Modems model);
ZTCORE_EXPORT QString modelCommand(modem3Gnamespace::Modems model);
ZTCORE_EXPORT QString firmwareCommand(modem3Gnamespace::Modems model);

// The PIN attempts left; matchedLine is the line the value came from, also when it lacks the value.
ZTCORE_EXPORT bool chanceLeft(modem3Gnamespace::Modems model, QString const &answer, int &value, QString &matchedLine);
ZTCORE_EXPORT bool manufacturer(modem3Gnamespace::Modems model, QString const &answer, QString &value);
ZTCORE_EXPORT bool modemModel(modem3Gnamespace::Modems model, QString const &answer, QString &value);
ZTCORE_EXPORT bool firmware(modem3Gnamespace::Modems model, QString const &answer, QString &value);

} // namespace atanswers
