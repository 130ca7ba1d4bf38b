/*
 * Builds the text of log lines and the display names of levels and events. A line starts as a
 * reserved string, gets the timestamp, then the separators and level column that its level calls
 * for, and last the message. The only state kept between calls is a per-thread copy of the last
 * second's date and time, so rendering needs no lock. Event names go through Qt translation; level
 * names do not.
 */
#include "LogRenderer.h"

#include <QCoreApplication>
#include <QDateTime>

#include <limits>

namespace {

// The texts that appendPattern() prints between bars are padded to eight characters to align the
// messages, except the two-character M4. An unlisted level gives a string with null data, which
// levelToString() relies on.
QLatin1String levelColumn(LogLevel::Level level)
{
    switch (level) {
    case LogLevel::Debug:
        return QLatin1String("Debug   ");
    case LogLevel::Info:
        return QLatin1String("Info    ");
    case LogLevel::Event:
        return QLatin1String("Event   ");
    case LogLevel::Warning:
        return QLatin1String("Warning ");
    case LogLevel::Error:
        return QLatin1String("Error   ");
    case LogLevel::Critical:
        return QLatin1String("Critical");
    case LogLevel::Grinder:
        return QLatin1String("Grinder ");
    case LogLevel::Capsule:
        return QLatin1String("Capsule");
    case LogLevel::M4:
        return QLatin1String("M4");
    }
    return QLatin1String();
}

// Writes exactly two characters and no terminator. Higher digits are dropped: 7 gives "07" and 123
// gives "23".
void putTwoDigits(char *out, int value)
{
    out[0] = static_cast<char>('0' + value / 10 % 10);
    out[1] = static_cast<char>('0' + value % 10);
}

// "dd/MM/yyyy hh:mm:ss:zzz" of the current local time. The local date and time of a second are worked out
// once per thread and reused for the lines written within that second.
void appendTimestamp(QString &out)
{
    struct LocalSecond
    {
        // No real time reaches this start value, so the first line of a thread always fills the
        // text.
        qint64 second = std::numeric_limits<qint64>::min();
        char text[24] = {};
    };
    static thread_local LocalSecond s_last;

    qint64 const now = QDateTime::currentMSecsSinceEpoch();
    // Rounds down for times before 1970 too, which keeps the millisecond within 0 to 999: for -1
    // the second is -1 and the millisecond 999, where plain division would give 0 and -1.
    qint64 const second = now >= 0 ? now / 1000 : (now - 999) / 1000;
    int const millisecond = static_cast<int>(now - second * 1000);
    char *text = s_last.text;
    if (second != s_last.second) {
        QDateTime const local = QDateTime::fromMSecsSinceEpoch(second * 1000, Qt::LocalTime);
        QDate const date = local.date();
        QTime const time = local.time();
        putTwoDigits(text, date.day());
        text[2] = '/';
        putTwoDigits(text + 3, date.month());
        text[5] = '/';
        // The year is written in two halves: 2031 becomes "20" and "31".
        putTwoDigits(text + 6, date.year() / 100);
        putTwoDigits(text + 8, date.year() % 100);
        text[10] = ' ';
        putTwoDigits(text + 11, time.hour());
        text[13] = ':';
        putTwoDigits(text + 14, time.minute());
        text[16] = ':';
        putTwoDigits(text + 17, time.second());
        text[19] = ':';
        s_last.second = second;
    }
    // The milliseconds are rewritten for each line, since the cached part ends with the colon at
    // index 19. For 45 this writes '0' and then "45".
    text[20] = static_cast<char>('0' + millisecond / 100);
    putTwoDigits(text + 21, millisecond % 100);
    out.append(QLatin1String(text, 23));
}

// Event, Grinder and Capsule lines get just the timestamp and a bar, 24 characters. The others
// carry the level column: 23 for the time, 2 for "| ", 8 for the level and 3 for " | " make the 36
// characters that the callers reserve.
void appendPattern(QString &out, LogLevel::Level level)
{
    appendTimestamp(out);
    if (level == LogLevel::Event || level == LogLevel::Grinder || level == LogLevel::Capsule) {
        out.append(QLatin1Char('|'));
        return;
    }
    out.append(QLatin1String("| ")).append(levelColumn(level)).append(QLatin1String(" | "));
}

} // namespace

QString LogRenderer::levelToString(LogLevel::Level level)
{
    // The padding stays in the result, so Info gives "Info" followed by four spaces. An unknown
    // level gives a null string.
    QLatin1String const column = levelColumn(level);
    return column.data() ? QString(column) : QString();
}

QString LogRenderer::pattern(LogLevel::Level level)
{
    QString prefix;
    prefix.reserve(36);
    appendPattern(prefix, level);
    return prefix;
}

QString LogRenderer::formattedMessage(LogLevel::Level level, QString const &message)
{
    QString line;
    // Room for the prefix, the message and the line break the writers add.
    line.reserve(36 + message.size() + 1);
    appendPattern(line, level);
    line.append(message);
    return line;
}

// The switch only picks the source text, which QT_TRANSLATE_NOOP marks for the translation tools.
// The lookup happens at the end, in the same "QObject" context, so the name follows the
// translators installed at the time of the call. Without a translation the source text itself is
// returned.
QString LogRenderer::eventToString(LogEventModule::EventModule event)
{
    char const *name = nullptr;
    switch (event) {
    case LogEventModule::NoneEvent:
        name = QT_TRANSLATE_NOOP("QObject", "NONE");
        break;
    case LogEventModule::MenuAccess:
        name = QT_TRANSLATE_NOOP("QObject", "MenuAccess");
        break;
    case LogEventModule::MenuParameter:
        name = QT_TRANSLATE_NOOP("QObject", "MenuParameter");
        break;
    case LogEventModule::CleaningEvent:
        name = QT_TRANSLATE_NOOP("QObject", "CleaningEvent");
        break;
    case LogEventModule::DispensedDrinkEvent:
        name = QT_TRANSLATE_NOOP("QObject", "DispensedDrinkEvent");
        break;
    case LogEventModule::DatabaseError:
        name = QT_TRANSLATE_NOOP("QObject", "DatabaseError");
        break;
    case LogEventModule::CPUFanEvent:
        name = QT_TRANSLATE_NOOP("QObject", "CPUFanEvent");
        break;
    case LogEventModule::UpdateEvent:
        name = QT_TRANSLATE_NOOP("QObject", "UpdateUpdateEvent");
        break;
    case LogEventModule::ConfigurationEvent:
        name = QT_TRANSLATE_NOOP("QObject", "ConfigurationEvent");
        break;
    case LogEventModule::ApplicationStartEvent:
        name = QT_TRANSLATE_NOOP("QObject", "ApplicationStartEvent");
        break;
    case LogEventModule::IngredientLevel:
        name = QT_TRANSLATE_NOOP("QObject", "IngredientLevel");
        break;
    case LogEventModule::WasteLevel:
        name = QT_TRANSLATE_NOOP("QObject", "WasteLevel");
        break;
    case LogEventModule::WarningEvent:
        name = QT_TRANSLATE_NOOP("QObject", "WarningEvent");
        break;
    case LogEventModule::EnergySavingEvent:
        name = QT_TRANSLATE_NOOP("QObject", "EnergySavingEvent");
        break;
    case LogEventModule::AllEvents:
        name = QT_TRANSLATE_NOOP("QObject", "ALL");
        break;
    }
    // Reached by values outside the enumeration; this text is not translated.
    if (!name)
        return QStringLiteral("Undefined");
    return QCoreApplication::translate("QObject", name);
}

// Joins the translated names in the order of the table, not of the flag values. Each name is
// followed by a slash, the last one too: MenuAccess with WasteLevel gives "MenuAccess/WasteLevel/"
// when untranslated. If no listed flag is set, the result is empty.
QString LogRenderer::eventToString(LogEventModule::EventModules events)
{
    // Dispensed drink, database error, CPU fan and application start add nothing here.
    static LogEventModule::EventModule const s_order[] = {
        LogEventModule::NoneEvent,         LogEventModule::MenuAccess,      LogEventModule::MenuParameter,
        LogEventModule::CleaningEvent,     LogEventModule::ConfigurationEvent, LogEventModule::UpdateEvent,
        LogEventModule::IngredientLevel,   LogEventModule::WasteLevel,      LogEventModule::WarningEvent,
        LogEventModule::EnergySavingEvent};
    QString text;
    for (LogEventModule::EventModule flag : s_order) {
        if (events.testFlag(flag))
            text += eventToString(flag) + QLatin1Char('/');
    }
    return text;
}
