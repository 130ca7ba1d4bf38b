#include "machine/connectivity/modem3G/ATAnswers.h"

namespace atanswers {

namespace {

QLatin1Char const comma(',');

// The first line that contains the prefix (and the further text); empty when none does.
QString firstLineWith(QString const &answer, QString const &prefix, QString const &also = QString())
{
    for (QString const &line : lines(answer)) {
        if (line.contains(prefix) && (also.isEmpty() || line.contains(also)))
            return line;
    }
    return QString();
}

// The text from the end of the prefix to the first separator after it, or to the line's last separator;
// false when there is no separator past the prefix.
bool between(QString const &line, QString const &prefix, QString const &separator, bool last, QString &value)
{
    int const start = line.indexOf(prefix);
    if (start < 0)
        return false;
    int const from = start + prefix.size();
    int const end = last ? line.lastIndexOf(separator) : line.indexOf(separator, from);
    if (end < from)
        return false;
    value = line.mid(from, end - from);
    return true;
}

// The rest of the line after the prefix; false when the line lacks the prefix.
bool restAfter(QString const &line, QString const &prefix, QString &value)
{
    int const start = line.indexOf(prefix);
    if (start < 0)
        return false;
    value = line.mid(start + prefix.size());
    return true;
}

bool isFibocom(modem3Gnamespace::Modems model)
{
    return model == modem3Gnamespace::FibocomH380GL || model == modem3Gnamespace::FibocomL830EB11;
}

bool usesLineRule(modem3Gnamespace::Modems model)
{
    return model == modem3Gnamespace::QuectelEG25G || model == modem3Gnamespace::FibocomNL668;
}

bool isUnknown(modem3Gnamespace::Modems model)
{
    return model == modem3Gnamespace::GenericModem || model == modem3Gnamespace::NoModem;
}

// The line rule: the first line that is not the command's echo; false when it is empty.
bool lineRule(QString const &answer, QString const &command, QString &value)
{
    QString const line = firstLineNotEmpty(answer, command);
    if (line.isEmpty())
        return false;
    value = line;
    return true;
}

// The second line of an answer of modems of no known family.
bool secondLine(QString const &answer, QString &value)
{
    QStringList const all = lines(answer);
    if (all.size() < 2)
        return false;
    value = all.at(1);
    return true;
}

} // namespace

QStringList lines(QString const &answer) { return answer.split(QLatin1Char('\n')); }

bool isOk(QString const &answer) { return answer.contains(QLatin1String("OK")); }

QString firstLineNotEmpty(QString const &text, QString const &skip)
{
    for (QString const &line : lines(text)) {
        if (!line.isEmpty() && !line.contains(skip))
            return line;
    }
    return QString();
}

int number(QString const &text) { return text.trimmed().toInt(); }

modem3Gnamespace::SimStatus simStatus(QString const &answer)
{
    using namespace modem3Gnamespace;
    // The order matters: "SIM PIN2" also contains "SIM PIN".
    if (answer.contains(QLatin1String("SIM not inserted")))
        return SimNotInserted;
    if (answer.contains(QLatin1String("READY")))
        return SimReady;
    if (answer.contains(QLatin1String("SIM PIN2")))
        return SimPin2;
    if (answer.contains(QLatin1String("SIM PIN")))
        return SimPin;
    if (answer.contains(QLatin1String("SIM PUK2")))
        return SimPuk2;
    if (answer.contains(QLatin1String("SIM PUK")))
        return SimPuk;
    return SimStatusUnavailable;
}

bool currentOperator(QString const &answer, QString &name, int &incompleteLines)
{
    incompleteLines = 0;
    for (QString const &line : lines(answer)) {
        if (!line.contains(QLatin1String("+COPS:")))
            continue;
        QStringList const fields = line.split(comma);
        if (fields.size() > 2) {
            name = fields.at(2);
            return true;
        }
        ++incompleteLines;
    }
    return false;
}

bool mccAndMnc(QString const &answer, QString &mcc, QString &mnc)
{
    for (QString const &line : lines(answer)) {
        if (!line.contains(QLatin1String("+COPS:")) || !line.contains(comma))
            continue;
        QStringList const fields = line.mid(6).split(comma);
        if (fields.size() < 3)
            continue;
        // Without the carriage return of a last field, which is no digit.
        QString const numeric = QString(fields.at(2)).remove(QLatin1Char('"')).trimmed();
        if (numeric.size() > 4) {
            mcc = numeric.left(3);
            mnc = numeric.mid(3);
            return true;
        }
    }
    return false;
}

bool imsi(QString const &answer, QString &value)
{
    QString const prefix = QStringLiteral("+CIMI: ");
    QString const line = firstLineWith(answer, prefix);
    if (line.isEmpty())
        return false;
    value = QString(line).remove(prefix).trimmed();
    return true;
}

bool imei(QString const &answer, QString &value)
{
    QString const prefix = QStringLiteral("+CGSN: ");
    QString const line = firstLineWith(answer, prefix);
    if (line.isEmpty())
        return false;
    value = QString(line).remove(prefix).remove(QLatin1Char('"')).trimmed();
    return true;
}

bool rssi(QString const &answer, int &value)
{
    QString const prefix = QStringLiteral("+CSQ: ");
    QString const line = firstLineWith(answer, prefix, QStringLiteral(","));
    QString text;
    if (line.isEmpty() || !between(line, prefix, QStringLiteral(","), false, text))
        return false;
    value = number(text);
    return true;
}

QList<CregLine> cregLines(QString const &answer)
{
    QList<CregLine> found;
    for (QString const &line : lines(QString(answer).remove(QLatin1Char('"')))) {
        if (!line.contains(QLatin1String("+CREG:")) || !line.contains(comma))
            continue;
        QStringList const fields = line.mid(6).split(comma);
        if (fields.size() <= 1)
            continue;
        CregLine registration;
        // 5: registered while roaming.
        registration.isRoaming = number(fields.at(1)) == 5;
        if (fields.size() > 3) {
            registration.hasLocation = true;
            registration.locationAreaCode = fields.at(2);
            registration.cellId = fields.at(3);
        }
        found.append(registration);
    }
    return found;
}

QString chanceLeftCommand(modem3Gnamespace::Modems model)
{
    using namespace modem3Gnamespace;
    switch (model) {
    case TelitHE910D:
        return QStringLiteral("AT#PCT");
    case FibocomH380GL:
    case FibocomL830EB11:
    case FibocomNL668:
        return QStringLiteral("AT+TPIN?");
    case QuectelEG25G:
        return QStringLiteral("AT+QPINC?");
    case GenericModem:
    case NoModem:
        break;
    }
    return QString();
}

QString manufacturerCommand(modem3Gnamespace::Modems model)
{
    if (model == modem3Gnamespace::TelitHE910D)
        return QStringLiteral("AT#CGMI");
    return isUnknown(model) ? QStringLiteral("ATI2") : QStringLiteral("AT+CGMI");
}

QString modelCommand(modem3Gnamespace::Modems model)
{
    if (model == modem3Gnamespace::TelitHE910D)
        return QStringLiteral("AT#CGMM");
    return isUnknown(model) ? QStringLiteral("ATI3") : QStringLiteral("AT+CGMM");
}

QString firmwareCommand(modem3Gnamespace::Modems model)
{
    if (model == modem3Gnamespace::TelitHE910D)
        return QStringLiteral("AT#CGMR");
    return isUnknown(model) ? QString() : QStringLiteral("AT+CGMR");
}

bool chanceLeft(modem3Gnamespace::Modems model, QString const &answer, int &value, QString &matchedLine)
{
    using namespace modem3Gnamespace;
    QString prefix;
    switch (model) {
    case TelitHE910D:
        prefix = QStringLiteral("PCT:");
        break;
    case FibocomH380GL:
    case FibocomL830EB11:
    case FibocomNL668:
        prefix = QStringLiteral("+TPIN: ");
        break;
    case QuectelEG25G:
        prefix = QStringLiteral("+QPINC: \"SC\",");
        break;
    case GenericModem:
    case NoModem:
        return false;
    }
    QString const line
        = model == TelitHE910D ? firstLineWith(answer, prefix) : firstLineWith(answer, prefix, QStringLiteral(","));
    if (line.isEmpty())
        return false;
    matchedLine = line;
    QString text;
    if (model == TelitHE910D) {
        restAfter(line, prefix, text);
    } else if (!between(line, prefix, QStringLiteral(","), model == QuectelEG25G, text)) {
        // The Quectel counter needs a comma after its prefix, the others one after theirs.
        return false;
    }
    value = number(text);
    return true;
}

bool manufacturer(modem3Gnamespace::Modems model, QString const &answer, QString &value)
{
    using namespace modem3Gnamespace;
    if (model == TelitHE910D) {
        QString const prefix = QStringLiteral("#CGMI: ");
        return restAfter(firstLineWith(answer, prefix), prefix, value);
    }
    if (isFibocom(model)) {
        // The name between the quotes: the line less the prefix, the closing quote and the carriage return.
        QString const prefix = QStringLiteral("+CGMI: \"");
        QString const line = firstLineWith(answer, prefix);
        int const length = line.size() - prefix.size() - 2;
        if (line.isEmpty() || length < 0)
            return false;
        value = line.mid(line.indexOf(prefix) + prefix.size(), length);
        return true;
    }
    if (usesLineRule(model))
        return lineRule(answer, manufacturerCommand(model), value);
    return secondLine(answer, value);
}

bool modemModel(modem3Gnamespace::Modems model, QString const &answer, QString &value)
{
    using namespace modem3Gnamespace;
    if (model == TelitHE910D) {
        QString const prefix = QStringLiteral("#CGMM: ");
        return restAfter(firstLineWith(answer, prefix), prefix, value);
    }
    if (isFibocom(model)) {
        QString const prefix = QStringLiteral("+CGMM: \"");
        QString const separator = QStringLiteral("\",\"");
        QString const line = firstLineWith(answer, prefix, separator);
        QString text;
        if (line.isEmpty() || !between(line, prefix, separator, false, text))
            return false;
        value = text;
        return true;
    }
    if (usesLineRule(model))
        return lineRule(answer, modelCommand(model), value);
    return secondLine(answer, value);
}

bool firmware(modem3Gnamespace::Modems model, QString const &answer, QString &value)
{
    using namespace modem3Gnamespace;
    if (model == TelitHE910D) {
        QString const prefix = QStringLiteral("#CGMR: ");
        return restAfter(firstLineWith(answer, prefix), prefix, value);
    }
    if (isFibocom(model)) {
        // Up to the closing quote and the carriage return.
        QString const prefix = QStringLiteral("+CGMR: \"");
        for (QString const &line : lines(answer)) {
            if (!line.contains(prefix) || line.size() <= 2)
                continue;
            int const from = line.indexOf(prefix) + prefix.size();
            int const length = line.size() - 2 - from;
            if (length < 0)
                return false;
            value = line.mid(from, length);
            return true;
        }
        return false;
    }
    if (usesLineRule(model))
        return lineRule(answer, firmwareCommand(model), value);
    return false;
}

} // namespace atanswers
