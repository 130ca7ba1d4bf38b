// Readable forms of the EVA-DTS text that crosses an audit line.
#include "AbstractEvadts.h"

#include "LogFormatter.h"

#include <QPair>
#include <QStringList>
#include <QVector>

namespace {

using EventName = QPair<QString, QString>;

// Prefixes in the order they are tested: a prefix that begins another comes after it.
QVector<EventName> buildEventNames()
{
    // Lookup takes the first matching prefix, so longer ones stand ahead: with EFG before EFG_3,
    // the id EFG_3 would read as "Air break timeout" instead of "Air break leak". Keep to this
    // when adding an entry.
    QVector<EventName> names {
        { "EGS", "Door opened" },
        { "EGT", "Door closed" },
        { "EAS", "Coin rejected" },
        { "EAU", "Change giver error" },
        { "EKU", "Cashless 1 error" },
        { "EK2U", "Cashless 2 error" },
        { "ENU", "Bill validator error" },
        { "OFD", "Change giver tubes emptied" },
        { "EFL", "Empty water" },
        { "OBH", "Waste solid full" },
        { "EFG_3", "Air break leak" },
        { "EFG_2", "Air break CDV" },
        { "EFG", "Air break timeout" },
        { "EBJ", "No 7oz cups" },
        { "EBD", "Cup carrier error" },
        { "EDK_1", "Instant boiler error" },
        { "EDK", "Espresso boiler error" },
        { "ECE", "Actuator board error" },
        { "EDU_1", "Dose release error" },
        { "EDT_1", "No coffee" },
        { "EDT_E1", "Grinder error" },
        { "EDU_2", "Dose release 2 error" },
        { "EDT_2", "No coffee 2" },
        { "EDT_E2", "Grinder 2 error" },
    };
    // The numbers stay at one digit, so no prefix made by these loops begins another and their
    // order among themselves is free.
    for (int i = 1; i <= 9; ++i)
        names.append({ QStringLiteral("EDI_%1").arg(i), QStringLiteral("Doser %1 error").arg(i) });
    for (int i = 1; i <= 6; ++i)
        names.append({ QStringLiteral("EDD_%1").arg(i), QStringLiteral("Mixer %1 error").arg(i) });
    for (int i = 1; i <= 7; ++i)
        names.append({ QStringLiteral("EFN_%1").arg(i), QStringLiteral("Pump %1 error").arg(i) });
    for (int i = 1; i <= 7; ++i)
        names.append({ QStringLiteral("ELE_%1").arg(i), QStringLiteral("Empty doser %1 error").arg(i) });
    names += QVector<EventName> {
        { "ELE_8", "Milk Level" },
        { "EE", "Espresso group error" },
        { "EDP", "Boilder leak error" },
        { "EGN", "Drip tray full error" },
        { "ECA_1", "Mosfet short circuit error" },
        { "ECA", "Short circuit error" },
        { "EGM", "Drip tray not present error" },
        { "EAR", "Payment initialization error" },
        { "OA1B", "All products filled" },
        { "OA1C", "Specific product filled" },
        { "PUX", "Start beverage erogation" },
        { "IRA", "Failed beverage erogation" },
    };
    return names;
}

void info(char const *label, QString const &value)
{
    LogFormatter(LogLevel::Info).log(Log::Statistics) << label << value;
}

} // namespace

// Walks the table from the top and returns the text of the first prefix the id starts with: EDK_1
// gives "Instant boiler error", while EDK_2 falls through to EDK and gives "Espresso boiler
// error". An id that matches nothing, an empty one included, comes back unchanged, so the log
// still shows it.
QString AbstractEvadts::eventNameFromId(QString const &id)
{
    // Built on the first call and shared by later ones; the language runs this initialisation once
    // even with several threads.
    static QVector<EventName> const names = buildEventNames();
    for (EventName const &name : names) {
        if (id.startsWith(name.first))
            return name.second;
    }
    return id;
}

QString AbstractEvadts::eventActivityString(QString const &activity)
{
    // Empty or non-numeric text converts to 0 and so reads as "Inactive"; numbers other than 0 and
    // 1 reach the default.
    switch (activity.toInt()) {
    case 0:
        return QStringLiteral("Inactive");
    case 1:
        return QStringLiteral("Active");
    default:
        return QStringLiteral("Invalid activity");
    }
}

bool AbstractEvadts::dumpEvadtsBlockEvent(QString const &line)
{
    // Empty parts are kept so that each element stays at its own index: EA1*EGS***5** splits into
    // seven fields, four of them empty.
    QStringList const fields = line.split(QLatin1Char(EvadtsBlock::Separator), Qt::KeepEmptyParts);
    bool const ea1 = line.startsWith(QLatin1String("EA1"));
    bool const ea2 = line.startsWith(QLatin1String("EA2"));
    // The name and six elements make seven fields. This check is what lets the code below index up
    // to 6 without a further test.
    if ((ea1 || ea2) && fields.size() != 7) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << Q_FUNC_INFO << "Failed parsing evadts event, wrong number of data elements";
        return false;
    }
    if (ea1) {
        LogFormatter(LogLevel::Info).log(Log::Statistics) << "Got evadts event:";
        info(" - id                   :", eventNameFromId(fields.at(1)));
        info(" - date                 :", fields.at(2));
        info(" - time                 :", fields.at(3));
        info(" - duration (mins)      :", fields.at(4));
        info(" - duration (ms)        :", fields.at(5));
        info(" - user defined 1       :", fields.at(6));
        return true;
    }
    if (ea2) {
        info(" - activity             :", eventActivityString(fields.at(5)));
        info(" - total duration (mins):", fields.at(6));
        info(" - count (LR)           :", fields.at(2));
        info(" - count (SI)           :", fields.at(3));
        info(" - user defined 2       :", fields.at(4));
        LogFormatter(LogLevel::Info).log(Log::Statistics);
        return true;
    }
    // Reached by names such as EA3, because dumpEvadtsBlock() sends lines here on the two letters
    // EA alone.
    LogFormatter(LogLevel::Warning).log(Log::Statistics)
        << Q_FUNC_INFO << "Don't know how to parse event with name" << line;
    return false;
}

// Routes one line, given without its line end, by the text before the first separator. True means
// that there was text to handle; the result of the event parse is not passed on.
bool AbstractEvadts::dumpEvadtsBlock(char const *data, int length)
{
    if (!data || length < 1) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Empty data!";
        return false;
    }
    QString const line = QString::fromLocal8Bit(data, length);
    if (line.section(QLatin1Char(EvadtsBlock::Separator), 0, 0).startsWith(QLatin1String("EA")))
        dumpEvadtsBlockEvent(line);
    else
        LogFormatter(LogLevel::Debug).log(Log::Statistics) << "Got evadts block:" << line;
    return true;
}

// Cuts the buffer into lines at CR LF and hands them to dumpEvadtsBlock(). Text after the last CR
// LF is not logged, and an empty line arrives there with length 0 and is logged as empty data.
bool AbstractEvadts::dumpEvadtsBuffer(char const *buffer, int length)
{
    if (!buffer || length < 1) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << Q_FUNC_INFO << "Invalid buffer size !";
        return false;
    }
    // Up to the first zero byte.
    QByteArray const work(buffer, static_cast<int>(qstrnlen(buffer, static_cast<uint>(length))));
    int position = 0;
    // With ST*1 and SE*2, each ended by CR LF, the first end is found at 4 and position becomes 6;
    // the second is found at 10, giving a length of 4, and the search from 12 ends the loop.
    for (int lineEnd = work.indexOf("\r\n"); lineEnd >= 0; lineEnd = work.indexOf("\r\n", position)) {
        dumpEvadtsBlock(work.constData() + position, lineEnd - position);
        position = lineEnd + 2;
    }
    return true;
}
