// The event history of LogManager: the event log read back as filtered pages, newest first.
#include "LogManager.h"

#include "LogFormatter.h"
#include "LogRenderer.h"
#include "RotatingLogFile.h"

#include <QDate>
#include <QFile>
#include <QMetaEnum>
#include <QMutexLocker>
#include <QReadLocker>

namespace {

QString const s_dateFormat = QStringLiteral("dd/MM/yyyy");

// The decimal number of those characters of the text; false when one is not a digit.
bool readDigits(QString const &text, int from, int count, int &value)
{
    value = 0;
    for (int i = from; i < from + count; ++i) {
        // Characters below '0' wrap to a large value, so one comparison rejects both sides: '/'
        // gives 65535.
        ushort const digit = text.at(i).unicode() - '0';
        if (digit > 9)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

// The date at the start of an event line. The lines the manager writes ("dd/MM/yyyy ...") are read directly, as
// the format parser reads them but without its cost on every line of the files; any other text goes through it.
QDate lineDate(QString const &line)
{
    int day = 0;
    int month = 0;
    int year = 0;
    // The length test comes first because at() must not go past the end. Year 0 is no valid QDate
    // year and is left to the parser.
    if (line.size() >= 10 && line.at(2) == QLatin1Char('/') && line.at(5) == QLatin1Char('/')
        && readDigits(line, 0, 2, day) && readDigits(line, 3, 2, month) && readDigits(line, 6, 4, year) && year > 0)
        return QDate(year, month, day);
    return QDate::fromString(line.left(10), s_dateFormat);
}

} // namespace

LogEventModule::EventModule LogManager::eventModuleFilterToEventModule(EventModuleFilter filter)
{
    // The remainder keeps the shift below the width of the type. DispensedDrinkFilter (4) gives 1
    // << 4 = 16.
    return static_cast<LogEventModule::EventModule>(1u << (static_cast<unsigned>(filter) % 32u));
}

LogManager::EventModuleFilter LogManager::eventModuleToEventModuleFilter(LogEventModule::EventModule eventModule)
{
    for (int k = 0; k < 32; ++k) {
        if ((1u << k) == static_cast<unsigned>(eventModule))
            return static_cast<EventModuleFilter>(k);
    }
    return static_cast<EventModuleFilter>(32);
}

QStringList LogManager::eventModuleFilter() const
{
    QStringList names;
    int const count = QMetaEnum::fromType<EventModuleFilter>().keyCount();
    // The index stands for the filter value, giving bits 0 to 12 for the enumerators declared now.
    for (int k = 0; k < count; ++k)
        names.append(LogRenderer::eventToString(static_cast<LogEventModule::EventModule>(1 << k)));
    return names;
}

QStringList LogManager::eventsTextList()
{
    QReadLocker locker(&m_lock);
    RotatingLogFile *eventFile = file(EventFile);
    QMutexLocker fileLocker(eventFile ? &eventFile->mutex : nullptr);
    // Each stored event ends with a line break; skipping empty parts avoids an empty last entry.
    return m_eventsText.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString LogManager::eventLogTotalContent()
{
    QReadLocker locker(&m_lock);
    RotatingLogFile *eventFile = file(EventFile);
    return eventFile ? eventFile->totalContent(RotatingLogFile::OldestFirst) : QString();
}

void LogManager::updateEventsText(
    LogManager::EventModuleFilter filter, QString strStartDate, QString strStopDate, int pageIndex, int eventsPerPage)
{
    // The locks taken inside are released on return, so the signals below run without them. The
    // page count is announced before the text, and just when it differs.
    int const pages = writeEventsText(m_eventsText, filter, strStartDate, strStopDate, pageIndex, eventsPerPage);
    if (pages != m_eventsPagesCount) {
        m_eventsPagesCount = pages;
        emit eventsPagesCountChanged();
    }
    emit eventsTextChanged();
    emit eventsTextListChanged();
}

QString LogManager::exportEventsHistory(
    LogManager::EventModuleFilter filter, QString strStartDate, QString strStopDate, int pageIndex, int eventsPerPage)
{
    QString text;
    writeEventsText(text, filter, strStartDate, strStopDate, pageIndex, eventsPerPage);
    return text;
}

int LogManager::writeEventsText(QString &output, LogManager::EventModuleFilter filter, QString strStartDate,
    QString strStopDate, int pageIndex, int eventsPerPage)
{
    // Cleared before any early return, so a failed or empty query leaves no text of an earlier
    // page.
    output.clear();
    QReadLocker locker(&m_lock);
    RotatingLogFile *eventFile = file(EventFile);
    if (!eventFile)
        return 0;
    // Held over both passes, because an event written or a file rotated in between would make the
    // collected line numbers wrong. findEventsInFile() locks the same mutex again, so it has to be
    // recursive.
    QMutexLocker fileLocker(&eventFile->mutex);

    // Events are numbered across the files oldest first, so higher numbers are newer.
    QStringList const names = eventFile->filenames(RotatingLogFile::OldestFirst);
    // One list of matching line numbers for each file, at the same index as in names.
    QVector<QVector<int>> matches;
    qint64 total = 0;
    for (QString const &name : names) {
        matches.append(findEventsInFile(output, true, name, filter, strStartDate, strStopDate, {}, 0, 0));
        total += matches.last().size();
    }
    // Also keeps the division at the end from dividing by zero.
    if (total == 0 || eventsPerPage <= 0)
        return 0;

    // The page covers events lower to upper - 1. With files of 5 and 7 matches and 5 events a
    // page, page 1 has upper 12 - 5 = 7 and lower 2. The first file gives 3 events from position
    // 2, the second gives 2 from position 0.
    qint64 const upper = total - qint64(pageIndex) * eventsPerPage;
    qint64 const lower = qMax<qint64>(upper - eventsPerPage, 0);
    // A page past either end is empty.
    if (pageIndex >= 0 && upper > 0) {
        qint64 seen = 0;
        for (int i = 0; i < names.size(); ++i) {
            qint64 const inFile = matches.at(i).size();
            // The whole file is older than the page, so it is not opened a second time.
            if (seen + inFile <= lower) {
                seen += inFile;
                continue;
            }
            qint64 const position = qMax<qint64>(lower - seen, 0);
            qint64 const count = qMin(inFile - position, upper - seen - position);
            findEventsInFile(output, false, names.at(i), filter, strStartDate, strStopDate, matches.at(i),
                static_cast<int>(position), static_cast<int>(count));
            if (seen + position + count >= upper)
                break;
            seen += position + count;
        }
    }
    // Rounded up: 12 events at 5 a page make (12 + 4) / 5 = 3 pages. A page index out of range
    // still gets this count, with empty output.
    return static_cast<int>((total + eventsPerPage - 1) / eventsPerPage);
}

// Has two modes. In count mode it applies the filters and returns the numbers of the matching
// lines, leaving output alone. Otherwise it ignores the filters and puts count lines, starting at
// entry first of lineNumbers, in front of output; the returned list is then empty.
QVector<int> LogManager::findEventsInFile(QString &output, bool countMode, QString const &fileName,
    LogManager::EventModuleFilter filter, QString strStartDate, QString strStopDate, QVector<int> lineNumbers,
    int first, int count)
{
    QReadLocker locker(&m_lock);
    RotatingLogFile *eventFile = file(EventFile);
    QMutexLocker fileLocker(eventFile ? &eventFile->mutex : nullptr);

    bool const useDates = !strStartDate.isEmpty() && !strStopDate.isEmpty();
    QDate const startDate = QDate::fromString(strStartDate, s_dateFormat);
    QDate const stopDate = QDate::fromString(strStopDate, s_dateFormat);
    // Lines are split at '|' and a whole field has to match, so the leading space belongs to the
    // comparison.
    QString const category = QLatin1Char(' ') + LogRenderer::eventToString(eventModuleFilterToEventModule(filter));

    QVector<int> found;
    // The loop checks its end after writing a line, so a count of 0 would not stop it.
    if (!countMode && count <= 0)
        return found;
    QFile input(fileName);
    if (!input.exists() || !input.open(QIODevice::ReadOnly))
        return found;

    int written = 0;
    // Counts from 0 and advances for skipped lines too, so both modes number the lines alike.
    for (int lineNumber = 0; !input.atEnd(); ++lineNumber) {
        QString line = QString::fromUtf8(input.readLine());
        if (countMode) {
            if (useDates) {
                QDate const date = lineDate(line);
                // In a date-filtered search, lines without a readable date are left out.
                if (!date.isValid() || date < startDate || date > stopDate)
                    continue;
            }
            if (filter != AllEvent && !line.split(QLatin1Char('|')).contains(category))
                continue;
            found.append(lineNumber);
            continue;
        }
        int const entry = first + written;
        if (entry < 0 || entry >= lineNumbers.size()) {
            LogFormatter(LogLevel::Error).log(Log::Global) << Q_FUNC_INFO << "Index is out of bounds !";
            break;
        }
        // lineNumbers is ascending, as count mode produces it, so one pass through the file finds
        // them all.
        if (lineNumber != lineNumbers.at(entry))
            continue;
        line.replace(QLatin1Char('|'), QLatin1Char(' '));
        // The last line of a file may lack its line break, and would otherwise run into the event
        // it is placed before.
        if (!line.endsWith(QLatin1Char('\n')))
            line += QLatin1Char('\n');
        // Files and lines are read oldest first, so putting each line in front leaves the newest
        // event at the top.
        output.prepend(line);
        if (++written == count)
            break;
    }
    return found;
}
