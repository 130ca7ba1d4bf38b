/*
 * Checks how the log manager stores event lines, filters them by category and date, and serves
 * them back in pages with the newest first. The manager is one shared instance for the whole run,
 * so its event file is deleted before each test function and data row. Several tests write known
 * lines to an older and a current file, request one page through updateEventsText(), and compare
 * the text, line list and page count the manager then holds. Others cover its signals, export,
 * closing and reopening the files, and the mapping between categories and filters.
 */
#include "LogFormatter.h"
#include "LogManager.h"
#include "LogTestHelpers.h"
#include "Path.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A stored event line as the manager writes it.
QString eventLine(QString const &date, QString const &category, QString const &message)
{
    // The three-argument arg() fills the markers in one pass, so a message that itself contains
    // "%1" is left as it is. The space before the line break belongs to the stored form, and the
    // whole-line comparisons depend on it.
    return QStringLiteral("%1 10:00:00:000| %2| %3 \n").arg(date, category, message);
}

// The same line as the history shows it.
QString shown(QString const &line) { return QString(line).replace(QLatin1Char('|'), QLatin1Char(' ')); }

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for the slot
// of the same name. The helpers below them are not slots, so they are not run as tests.
class TestEventHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void pagesNewestFirst_data();
    void pagesNewestFirst();
    void filters_data();
    void filters();
    void datesOfUnusualLines_data();
    void datesOfUnusualLines();
    void pagePastTheEndIsEmpty();
    void signalsOfUpdate();
    void exportLeavesStateAlone();
    void clearedHistoryIsEmpty();
    void noEventFileNoHistory();
    void filterConversions_data();
    void filterConversions();
    void filterNames();
    void parameterChangeIsLogged();

private:
    // Older lines go to the secondary file and current ones to the live file; both lists run from
    // oldest to newest.
    void writeEvents(QStringList const &older, QStringList const &current);
    // The name is appended without a separator, so eventLogsPath() has to end with one.
    QString eventFile() const { return path->eventLogsPath() + QStringLiteral("zt_events.log"); }

    QTemporaryDir m_root;
    // Borrowed from LogManager::instance(); this class never deletes it.
    LogManager *m_manager = nullptr;
};

void TestEventHistory::initTestCase()
{
    QVERIFY(m_root.isValid());
    // The paths are set to the temporary directory before the manager is initialized, so that the
    // manager and eventFile() work on the same files.
    initTestPaths(m_root);
    LogManager::initialize();
    m_manager = LogManager::instance();
}

// Without this, lines written by an earlier test or data row would be counted in the next one.
void TestEventHistory::init() { QVERIFY(m_manager->deleteEventFile()); }

// A failed QVERIFY in here returns from this helper alone; the calling test is marked as failed
// but carries on.
void TestEventHistory::writeEvents(QStringList const &older, QStringList const &current)
{
    // The secondary file is written directly, bypassing the manager, so a test can decide exactly
    // where the split between the files falls. It is created even when the older list is empty.
    QFile secondary(eventFile() + QStringLiteral(".1"));
    QVERIFY(secondary.open(QIODevice::WriteOnly | QIODevice::Truncate));
    secondary.write(older.join(QString()).toUtf8());
    secondary.close();
    for (QString const &line : current)
        m_manager->writeLogFile(LogManager::EventFile, line);
}

void TestEventHistory::pagesNewestFirst_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("newest");
    QTest::addColumn<int>("oldest");
    // With 50 events and 23 to a page, page 0 holds 49 to 27, page 1 holds 26 to 4, and page 2 the
    // 4 events that remain.
    QTest::newRow("page 0") << 0 << 49 << 27;
    // Events 26 to 20 come from the current file and 19 to 4 from the secondary one, so a page has
    // to continue across the file boundary without a gap or a repeat.
    QTest::newRow("page 1 spans both files") << 1 << 26 << 4;
    QTest::newRow("page 2") << 2 << 3 << 0;
}

void TestEventHistory::pagesNewestFirst()
{
    QFETCH(int, page);
    QFETCH(int, newest);
    QFETCH(int, oldest);
    // Events 0..19 in the secondary file, 20..49 in the current one.
    QStringList lines;
    for (int i = 0; i < 50; ++i)
        lines.append(eventLine(QStringLiteral("05/03/2024"), QStringLiteral("MenuAccess"), QString::number(i)));
    writeEvents(lines.mid(0, 20), lines.mid(20));

    m_manager->updateEventsText(LogManager::AllEvent, QString(), QString(), page, 23);
    QString expected;
    for (int i = newest; i >= oldest; --i)
        expected += shown(lines.at(i));
    QCOMPARE(m_manager->eventsText(), expected);
    // 50 events at 23 a page give two full pages and a partial one, which counts as a page. The
    // total is the same whichever page was requested.
    QCOMPARE(m_manager->eventsPagesCount(), 3);
    QCOMPARE(m_manager->eventsTextList().size(), newest - oldest + 1);
    // List entries carry no line break, unlike the joined text, so the last character is cut
    // before comparing.
    QCOMPARE(m_manager->eventsTextList().first(), shown(lines.at(newest)).chopped(1));
}

void TestEventHistory::filters_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QList<int>>("expected"); // indexes of the physical lines below, newest first
    QTest::newRow("everything") << 0 << ""
                                << "" << QList<int> { 6, 5, 4, 3, 2, 1, 0 };
    QTest::newRow("menu access") << 1 << ""
                                 << "" << QList<int> { 4, 3, 1, 0 };
    QTest::newRow("cleaning") << 3 << ""
                              << "" << QList<int> { 2 };
    QTest::newRow("date range") << 0 << "05/03/2024"
                                << "15/03/2024" << QList<int> { 4, 3, 2 };
    QTest::newRow("category and dates") << 1 << "02/03/2024"
                                        << "31/03/2024" << QList<int> { 4, 3 };
    QTest::newRow("start date alone") << 1 << "05/03/2024"
                                      << "" << QList<int> { 4, 3, 1, 0 };
    QTest::newRow("stop date alone") << 0 << ""
                                     << "01/01/2000" << QList<int> { 6, 5, 4, 3, 2, 1, 0 };
    QTest::newRow("start after stop") << 0 << "20/03/2024"
                                      << "01/03/2024" << QList<int> {};
    // None of the lines carries the category of this filter, so the result is empty and the page
    // count is 0, not 1.
    QTest::newRow("no such category") << 6 << ""
                                      << "" << QList<int> {};
}

void TestEventHistory::filters()
{
    QFETCH(int, filter);
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(QList<int>, expected);
    QStringList const lines {
        eventLine(QStringLiteral("01/03/2024"), QStringLiteral("MenuAccess"), QStringLiteral("a")),
        eventLine(QStringLiteral("28/02/2024"), QStringLiteral("MenuAccess"), QStringLiteral("earlier")),
        eventLine(QStringLiteral("05/03/2024"), QStringLiteral("CleaningEvent"), QStringLiteral("b")),
        // A "|" inside the message is shown as a space.
        eventLine(QStringLiteral("10/03/2024"), QStringLiteral("MenuAccess"), QStringLiteral("c|d")),
        // A message part that reads like a category matches that category.
        eventLine(QStringLiteral("15/03/2024"), QStringLiteral("MenuParameter"), QStringLiteral("p| MenuAccess| q")),
        // A message with a line break: its second line has neither date nor category.
        QStringLiteral("20/03/2024 10:00:00:000| ApplicationStartEvent| first part\n"),
        QStringLiteral("second part \n"),
    };
    writeEvents(lines.mid(0, 2), lines.mid(2));

    m_manager->updateEventsText(static_cast<LogManager::EventModuleFilter>(filter), start, stop, 0, 23);
    QString text;
    for (int index : expected)
        text += shown(lines.at(index));
    QCOMPARE(m_manager->eventsText(), text);
    QCOMPARE(m_manager->eventsPagesCount(), expected.isEmpty() ? 0 : 1);
}

void TestEventHistory::datesOfUnusualLines_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("shown");
    QTest::newRow("in the range") << "05/03/2024" << true;
    // As text this falls between 01/03/2024 and 31/03/2024, so it is rejected only if the day is
    // checked against the calendar.
    QTest::newRow("no such day") << "31/02/2024" << false;
    QTest::newRow("day zero") << "00/03/2024" << false;
    QTest::newRow("month thirteen") << "05/13/2024" << false;
    QTest::newRow("year zero") << "05/03/0000" << false;
    // The trailing space pads the date to ten characters, so the test wraps it in a full event
    // line and the misplaced digits are what gets rejected.
    QTest::newRow("one-digit day") << "5/03/2024 " << false;
    QTest::newRow("letters") << "ab/cd/efgh" << false;
    QTest::newRow("other separators") << "05-03-2024" << false;
    QTest::newRow("short line") << "05/03" << false;
    QTest::newRow("out of the range") << "05/04/2024" << false;
}

// A date filter keeps a line exactly when the line's first ten characters read as a day in the range.
void TestEventHistory::datesOfUnusualLines()
{
    QFETCH(QString, date);
    QFETCH(bool, shown);
    // A date shorter than ten characters becomes a bare line of its own, so the whole line is too
    // short to hold a date.
    QString const line = date.size() >= 10 ? eventLine(date, QStringLiteral("MenuAccess"), QStringLiteral("x"))
                                           : date + QStringLiteral("\n");
    QString const reference
        = eventLine(QStringLiteral("01/03/2024"), QStringLiteral("MenuAccess"), QStringLiteral("r"));
    // The reference line is always in range. Finding it proves that the filter ran and returned
    // something, so a missing second line was really filtered out and not lost with an empty
    // result.
    writeEvents({}, { reference, line });

    m_manager->updateEventsText(
        LogManager::AllEvent, QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), 0, 23);
    QString const text = m_manager->eventsText();
    QVERIFY(text.contains(::shown(reference)));
    // The local bool hides the helper of the same name, hence the leading colons.
    QCOMPARE(text.contains(::shown(line)), shown);
}

void TestEventHistory::pagePastTheEndIsEmpty()
{
    // Created before the updates so that it is listening while the out-of-range pages are
    // requested.
    LogLineCatcher catcher;
    QStringList lines;
    for (int i = 0; i < 5; ++i)
        lines.append(eventLine(QStringLiteral("05/03/2024"), QStringLiteral("WasteLevel"), QString::number(i)));
    writeEvents({}, lines);
    // Five events at five a page fill exactly one page, so page 1 is already past the end. A
    // negative page is treated the same way: empty text, unchanged page count and no error logged.
    for (int page : { 1, 7, -1 }) {
        m_manager->updateEventsText(LogManager::AllEvent, QString(), QString(), page, 5);
        QCOMPARE(m_manager->eventsText(), QString());
        QCOMPARE(m_manager->eventsPagesCount(), 1);
    }
    QVERIFY(caughtMessages(catcher, LogLevel::Error).isEmpty());
}

void TestEventHistory::signalsOfUpdate()
{
    writeEvents({}, { eventLine(QStringLiteral("05/03/2024"), QStringLiteral("MenuAccess"), QStringLiteral("x")) });
    // This filter matches nothing and brings the page count to 0 whatever an earlier test left
    // behind. The first update below then changes it from 0 to 1 and the second leaves it at 1.
    m_manager->updateEventsText(LogManager::CPUFanFilter, QString(), QString(), 0, 23);
    QCOMPARE(m_manager->eventsPagesCount(), 0);
    QSignalSpy pages(m_manager, &LogManager::eventsPagesCountChanged);
    QSignalSpy text(m_manager, &LogManager::eventsTextChanged);
    QSignalSpy list(m_manager, &LogManager::eventsTextListChanged);
    m_manager->updateEventsText(LogManager::MenuAccessFilter, QString(), QString(), 0, 23);
    m_manager->updateEventsText(LogManager::MenuAccessFilter, QString(), QString(), 0, 23);
    QCOMPARE(pages.size(), 1);
    // Text and list are announced on each update, even when the content is the same; only the page
    // count is announced on change.
    QCOMPARE(text.size(), 2);
    QCOMPARE(list.size(), 2);
}

void TestEventHistory::exportLeavesStateAlone()
{
    QStringList lines;
    for (int i = 0; i < 12; ++i)
        lines.append(eventLine(QStringLiteral("05/03/2024"), QStringLiteral("CleaningEvent"), QString::number(i)));
    writeEvents(lines.mid(0, 6), lines.mid(6));
    m_manager->updateEventsText(LogManager::CleaningFilter, QString(), QString(), 0, 10);
    QString const shownText = m_manager->eventsText();
    QSignalSpy text(m_manager, &LogManager::eventsTextChanged);
    // With 12 events at 10 a page, page 1 holds events 1 and 0. The export differs from the page
    // on display, so any write to the manager's own state would show up in the checks below.
    QString const exported = m_manager->exportEventsHistory(LogManager::CleaningFilter, QString(), QString(), 1, 10);
    QCOMPARE(exported, shown(lines.at(1)) + shown(lines.at(0)));
    QCOMPARE(m_manager->eventsText(), shownText);
    QCOMPARE(text.size(), 0);
}

void TestEventHistory::clearedHistoryIsEmpty()
{
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::ConfigurationEvent) << "changed";
    m_manager->updateEventsText(LogManager::ConfigurationEventFilter, QString(), QString(), 0, 23);
    QCOMPARE(m_manager->eventsTextList().size(), 1);
    // The line starts with the time of logging, which varies, so only its end is compared. Each
    // "|" became a space next to the one already there, hence the double spaces.
    QVERIFY(m_manager->eventsTextList().first().endsWith(QStringLiteral("  ConfigurationEvent  changed ")));
    QVERIFY(m_manager->deleteEventFile());
    m_manager->updateEventsText(LogManager::AllEvent, QString(), QString(), 0, 23);
    QCOMPARE(m_manager->eventsText(), QString());
    QCOMPARE(m_manager->eventsPagesCount(), 0);
    QVERIFY(m_manager->eventsTextList().isEmpty());
}

void TestEventHistory::noEventFileNoHistory()
{
    writeEvents({}, { eventLine(QStringLiteral("05/03/2024"), QStringLiteral("MenuAccess"), QStringLiteral("x")) });
    m_manager->finalizeLogFiles();
    m_manager->updateEventsText(LogManager::AllEvent, QString(), QString(), 0, 23);
    QString const text = m_manager->eventsText();
    int const pages = m_manager->eventsPagesCount();
    QString const total = m_manager->eventLogTotalContent();
    // The results are kept in locals and the files reopened before the first comparison. A failing
    // QCOMPARE returns at once and would leave the shared manager without files for the tests that
    // follow.
    m_manager->initLogFiles();
    QCOMPARE(text, QString());
    QCOMPARE(pages, 0);
    QCOMPARE(total, QString());
    // Closing and reopening keeps the stored events. The total content is the raw file text, with
    // "|" still in place.
    QVERIFY(m_manager->eventLogTotalContent().contains(QStringLiteral("| MenuAccess| x")));
}

void TestEventHistory::filterConversions_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("filter");
    // The category for no event maps to the filter that lets everything through, and back again.
    QTest::newRow("none") << int(LogEventModule::NoneEvent) << int(LogManager::AllEvent);
    QTest::newRow("menu access") << int(LogEventModule::MenuAccess) << int(LogManager::MenuAccessFilter);
    QTest::newRow("warning") << int(LogEventModule::WarningEvent) << int(LogManager::WarningEventFilter);
    QTest::newRow("energy saving") << int(LogEventModule::EnergySavingEvent) << 13;
    QTest::newRow("all events") << int(LogEventModule::AllEvents) << 32;
}

void TestEventHistory::filterConversions()
{
    QFETCH(int, category);
    QFETCH(int, filter);
    QCOMPARE(
        int(LogManager::eventModuleToEventModuleFilter(static_cast<LogEventModule::EventModule>(category))), filter);
    // The way back is checked for filters below 32 alone; the row for all events is tested in one
    // direction.
    if (filter < 32)
        QCOMPARE(int(LogManager::eventModuleFilterToEventModule(static_cast<LogManager::EventModuleFilter>(filter))),
            category);
}

void TestEventHistory::filterNames()
{
    // The position of a name is its filter number, as with 1 for MenuAccess and 3 for
    // CleaningEvent in the filter rows, so the order matters. The extra parentheses keep the
    // commas inside the braces from splitting the macro arguments.
    QCOMPARE(m_manager->property("eventModuleFilter").toStringList(),
        (QStringList { "NONE", "MenuAccess", "MenuParameter", "CleaningEvent", "DispensedDrinkEvent", "DatabaseError",
            "CPUFanEvent", "UpdateUpdateEvent", "ConfigurationEvent", "ApplicationStartEvent", "IngredientLevel",
            "WasteLevel", "WarningEvent" }));
    QSignalSpy changed(m_manager, &LogManager::eventModuleFilterChangeTrad);
    // Called by name through the meta-object, which fails if the method is no longer invokable.
    QVERIFY(QMetaObject::invokeMethod(m_manager, "emitEventModuleFilterChangeTrad"));
    QCOMPARE(changed.size(), 1);
}

void TestEventHistory::parameterChangeIsLogged()
{
    QSignalSpy announced(m_manager, &LogManager::newLogEvent);
    QVERIFY(QMetaObject::invokeMethod(m_manager, "qmlEventLogParameter", Q_ARG(QString, QStringLiteral("Sugar=3"))));
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.at(0).at(0).value<LogEventModule::EventModule>(), LogEventModule::MenuParameter);
    m_manager->updateEventsText(LogManager::MenuParameterFilter, QString(), QString(), 0, 23);
    // The parameter text is stored in quotation marks, unlike the plain literal logged in
    // clearedHistoryIsEmpty().
    QVERIFY(m_manager->eventsText().endsWith(QStringLiteral("  MenuParameter  \"Sugar=3\" \n")));
}

QTEST_GUILESS_MAIN(TestEventHistory)
#include "tst_eventhistory.moc"
