#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "SqliteShell.h"

#include "FailureCommonList.h"
#include "LogEventModule.h"
#include "LogFormatter.h"
#include "LogManager.h"
#include "LogRenderer.h"
#include "TimerScale.h"
#include "VirtualDB.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PhysicalMachine.h"
#include "database/AbstractPhysicalDatabase.h"
#include "database/DatabaseSecrets.h"
#include "database/MachineDatabase.h"
#include "erogation/AbstractLocalVirtualDatabase.h"
#include "guimodule/GuiManager.h"
#include "machine/Failure.h"
#include "machine/Machine.h"
#include "machine/multicup/MulticupManager.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "translation/EnumTranslations.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using FC = FailureCommonList;

namespace {

constexpr int EventsPerPage = 23;

bool shown(QQuickItem const *item) { return item && RootWindowFixture::isShown(item); }

// The list view of a list dialog.
QQuickItem *listViewIn(QQuickItem *dialog)
{
    for (QQuickItem *item : dialog->findChildren<QQuickItem *>()) {
        if (item->inherits("QQuickListView"))
            return item;
    }
    return nullptr;
}

} // namespace

// The machine-information pages of failures and events on the NewFenzo definition, in the program's root window
// over the simulated actuator board: failures raised and reset on the machine, their history in the machine
// database, the event history of the log manager's files.
class TestTechnicalFailurePages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void failureList();
    void resetResults_data();
    void resetResults();
    void stirrerSugarRecovery();
    void multicupReset();
    void troubleshootingSwipes_data();
    void troubleshootingSwipes();
    void troubleshootingNavigation();
    void failureHistory();
    void eventPaging_data();
    void eventPaging();
    void eventFiltersAndDates();
    void eventDelete();
    void newEventRefreshes();

private:
    Machine *machine() const { return m_root->machine(); }
    PhysicalMachine *physical() const { return m_root->environment()->configuration()->physicalMachine(); }
    // Opens the page and lets it lay out.
    QQuickItem *open(int action)
    {
        QQuickItem *body = m_pages->open(action);
        m_root->waitForFrame();
        return body;
    }
    static QQuickItem *row(QQuickItem *body, char const *name) { return TechnicalPagesHost::row(body, name); }
    QQuickItem *dialog(char const *name) const { return m_root->item(QString::fromLatin1(name)); }
    void clearFailures();
    // Picks an entry of the shared list dialog the way a user does: scrolled to it, then touched.
    bool choose(int index);
    // Confirms the shared confirmation dialog with its button.
    bool confirm();
    // Writes that many numbered event lines of the category, after an empty event file.
    void writeEvents(int count, LogEventModule::EventModule category = LogEventModule::MenuParameter,
        QString const &prefix = QStringLiteral("event"));
    QString pageText(QQuickItem *body) const { return row(body, "eventPage")->property("currentValue").toString(); }
    bool pageButton(QQuickItem *body, char const *name) const { return row(body, name)->isEnabled(); }
    // The failure-history rows of the machine database file, read by the outside judge on a deciphered copy.
    QString storedHistory() const
    {
        QString const plain = m_copies.filePath(QStringLiteral("machine.sqlite"));
        QFile::remove(plain);
        if (!AbstractPhysicalDatabase::decipherFile(machine()->machineDatabase()->fileInfoConst().absoluteFilePath(),
                plain, dbsecrets::machineDatabaseKey()))
            return QStringLiteral("not deciphered");
        QString error;
        QString const rows = sqliteshell::run(plain, QStringLiteral("SELECT count(*) FROM Failures_History;"), &error);
        return error.isEmpty() ? rows.trimmed() : error;
    }
    // The event page shown again over that many events.
    QQuickItem *openEvents(int count);
    // A press, moves and a release from the item's centre by the offset, with the mouse or with a finger.
    void drag(QQuickItem *item, QPointF const &offset, bool touch);

    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    QTouchDevice *m_touch = nullptr;
    QTemporaryDir m_copies;
};

void TestTechnicalFailurePages::initTestCase()
{
    m_root = std::make_unique<RootWindowFixture>();
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    // The log files in the staged root's logs folder, as the program's start opens them.
    LogManager::initialize();
    QVERIFY(m_root->environment()->configuration());
    // The menu as the factory user opens it where the configuration switches the access codes off.
    m_root->environment()->configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY2(m_pages->load(TechnicalPagesHost::NewFenzo), qPrintable(m_pages->error()));
    m_touch = QTest::createTouchDevice();
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalFailurePages::cleanupTestCase()
{
    m_pages.reset();
    m_root.reset();
}

void TestTechnicalFailurePages::init()
{
    QVERIFY(m_pages->tree()->logWithUserId(TechnicalUser::Factory));
    clearFailures();
}

void TestTechnicalFailurePages::cleanup()
{
    for (char const *name : { "globalConfirmDialog", "globalStringListDialog" }) {
        if (QQuickItem *item = dialog(name))
            item->setVisible(false);
    }
    physical()->setHasMulticup(false);
    clearFailures();
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalFailurePages::clearFailures()
{
    for (Failure *failure : machine()->activeFailureObjects())
        machine()->simulateFailure(failure->id(), false);
    QTRY_VERIFY(machine()->activeFailureObjects().isEmpty());
}

bool TestTechnicalFailurePages::choose(int index)
{
    QQuickItem *list = dialog("globalStringListDialog");
    if (!shown(list))
        return false;
    QQuickItem *view = listViewIn(list);
    if (!view)
        return false;
    QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 1));
    m_root->waitForFrame();
    return m_root->click(RootWindowFixture::itemIn(list, QStringLiteral("listEntry%1").arg(index)));
}

bool TestTechnicalFailurePages::confirm()
{
    QQuickItem *question = dialog("globalConfirmDialog");
    return shown(question) && m_root->click(RootWindowFixture::itemIn(question, QStringLiteral("confirmButton")));
}

void TestTechnicalFailurePages::writeEvents(int count, LogEventModule::EventModule category, QString const &prefix)
{
    // The event lines as the manager stores them, in one write (the file is synced at each write).
    QString const stamp = QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss:zzz"));
    QString const name = LogRenderer::eventToString(category);
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("%1| %2| %3 %4 \n").arg(stamp, name, prefix).arg(i, 3, 10, QLatin1Char('0'));
    if (!text.isEmpty())
        LogManager::instance()->writeLogFile(LogManager::EventFile, text);
}

QQuickItem *TestTechnicalFailurePages::openEvents(int count)
{
    // The lines logged so far reach the file first, then it starts empty.
    QTest::qWait(20);
    LogManager *log = LogManager::instance();
    if (!log->deleteEventFile())
        return nullptr;
    writeEvents(count);
    // Shown again, so that the page reads the file.
    m_pages->tree()->goToWithAction(MenuItem::ActionActiveFailure);
    return open(MenuItem::ActionShowHistoryEvent);
}

void TestTechnicalFailurePages::drag(QQuickItem *item, QPointF const &offset, bool touch)
{
    QQuickWindow *window = m_root->window();
    QPoint const from = m_root->windowPoint(item).toPoint();
    int const steps = 8;
    if (touch) {
        QTest::touchEvent(window, m_touch).press(0, from, window);
        for (int i = 1; i <= steps; ++i)
            QTest::touchEvent(window, m_touch).move(0, from + (offset * i / steps).toPoint(), window);
        QTest::touchEvent(window, m_touch).release(0, from + offset.toPoint(), window);
    } else {
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(window, from + (offset * i / steps).toPoint());
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from + offset.toPoint());
    }
    RootWindowFixture::processEvents();
}

// The shown failures: "No Failures" without any; a line per failure that is not hidden, with its name, its
// time and a red mark when it blocks.
void TestTechnicalFailurePages::failureList()
{
    QQuickItem *body = open(MenuItem::ActionActiveFailure);
    QVERIFY(body);
    QTRY_VERIFY(shown(row(body, "noFailures")));
    QVERIFY(!shown(row(body, "resetFailuresButton")));

    Failure *blocking = machine()->failure(FC::FailureEspressoGroup);
    Failure *plain = machine()->failure(FC::FailureGrinder);
    QVERIFY(blocking && plain);
    machine()->simulateFailure(FC::FailureEspressoGroup, true);
    machine()->simulateFailure(FC::FailureGrinder, true);
    QTRY_VERIFY(!shown(row(body, "noFailures")));
    QVERIFY(shown(row(body, "resetFailuresButton")));
    QStringList const texts = TechnicalPagesHost::visibleTexts(row(body, "failureList"));
    for (Failure *failure : { blocking, plain }) {
        int const at = texts.indexOf(failure->translatedName());
        QVERIFY2(at >= 0, qPrintable(texts.join('|')));
        QCOMPARE(texts.value(at + 1), failure->lastFailureTime().toString(QStringLiteral("dd/MM/yy hh:mm")));
    }
    // The mark follows the blocking flag of each failure.
    auto restore = qScopeGuard([blocking, plain, wasBlocking = blocking->isBlocker(), wasPlain = plain->isBlocker()] {
        blocking->setIsBlocker(wasBlocking);
        plain->setIsBlocker(wasPlain);
    });
    blocking->setIsBlocker(true);
    plain->setIsBlocker(false);
    for (int i = 0; i < 2; ++i) {
        QQuickItem *line = row(body, qPrintable(QStringLiteral("failureRow%1").arg(i)));
        QVERIFY(line);
        bool const isBlocking = row(line, "failureName")->property("text").toString() == blocking->translatedName();
        QTRY_COMPARE(row(line, "failureIcon")->property("color").value<QColor>() == QColor("#e53935"), isBlocking);
    }
    // A hidden failure stays out of the list.
    Failure *hidden = nullptr;
    for (Failure *failure : machine()->failures()) {
        if (failure->isHidden() && failure->isAvailableForThisMachine()) {
            hidden = failure;
            break;
        }
    }
    if (hidden) {
        machine()->simulateFailure(hidden->id(), true);
        RootWindowFixture::processEvents();
        QVERIFY(!TechnicalPagesHost::visibleTexts(row(body, "failureList")).contains(hidden->translatedName()));
    }
}

void TestTechnicalFailurePages::resetResults_data()
{
    QTest::addColumn<QList<int>>("failures");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<QList<int>>("remaining");
    int const grinder = FC::FailureGrinder;
    int const pump = FC::FailurePump1;
    QTest::newRow("reset") << QList<int> { grinder } << "Reset successful" << QList<int>();
    QTest::newRow("not resettable") << QList<int> { pump }
                                    << "One or more failures cannot be reset, and have to be fixed manually"
                                    << QList<int> { pump };
    QTest::newRow("one reset, one left") << QList<int> { grinder, pump } << "Reset successful" << QList<int> { pump };
}

// The reset's answer as the toast the technician reads, and the failures it really cleared.
void TestTechnicalFailurePages::resetResults()
{
    QFETCH(QList<int>, failures);
    QFETCH(QString, toast);
    QFETCH(QList<int>, remaining);
    QQuickItem *body = open(MenuItem::ActionActiveFailure);
    QVERIFY(body);
    for (int id : failures)
        machine()->simulateFailure(id, true);
    QTRY_VERIFY(shown(row(body, "resetFailuresButton")));
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QVERIFY(m_root->click(row(body, "resetFailuresButton")));
    QTRY_VERIFY(!toasts.isEmpty());
    QCOMPARE(m_pages->toast(), toast);
    for (int id : failures)
        QCOMPARE(machine()->failure(FC::FailureID(id))->isActive(), remaining.contains(id));
}

// The stirrer-sugar reset answers with nothing to show; the machine's wait for its recovery holds the shared
// dialog without buttons until the board answers.
void TestTechnicalFailurePages::stirrerSugarRecovery()
{
    QQuickItem *body = open(MenuItem::ActionActiveFailure);
    QVERIFY(body);
    machine()->simulateFailure(FC::FailureSugarAndStirrerModule, true);
    QTRY_VERIFY(shown(row(body, "resetFailuresButton")));
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QSignalSpy waiting(machine(), &Machine::startStirrerSugarWaitStatusChanged);
    QVERIFY(m_root->click(row(body, "resetFailuresButton")));
    QCOMPARE(waiting.count(), 1);
    QQuickItem *question = dialog("globalConfirmDialog");
    QTRY_VERIFY(shown(question));
    QCOMPARE(question->property("title").toString(), QStringLiteral("StirrerSugar Error Recovery"));
    QCOMPARE(question->property("text").toString(), QStringLiteral("Please Wait for failure recovery procedure..."));
    QVERIFY(!shown(RootWindowFixture::itemIn(question, QStringLiteral("confirmButton"))));
    QVERIFY(!shown(RootWindowFixture::itemIn(question, QStringLiteral("cancelButton"))));
    // The board's report of the module's state.
    AbstractLocalVirtualDatabase *board = machine()->localVirtualDatabase();
    QVERIFY(board);
    board->storeLocalValue(VirtualDB::VDB_eStatoSgZuccPal, 100);
    QTRY_VERIFY(!shown(question));
    QVERIFY(toasts.isEmpty());
}

// The multi-cup reset: offered with a multi-cup unit and one of its failures; the dialog during the reset,
// closed a second later with the result; the manager's own module reset holds the dialog with its text.
void TestTechnicalFailurePages::multicupReset()
{
    QQuickItem *body = open(MenuItem::ActionActiveFailure);
    QVERIFY(body);
    machine()->simulateFailure(FC::FailureMCDEmptyCupsC1, true);
    QTRY_VERIFY(machine()->isAnyMulticupFailureActive());
    RootWindowFixture::processEvents();
    QVERIFY(!shown(row(body, "resetMulticupButton")));
    physical()->setHasMulticup(true);
    QTRY_VERIFY(shown(row(body, "resetMulticupButton")));

    QQuickItem *message = m_root->item(QStringLiteral("multicupResetDialog"));
    QVERIFY(message);
    // The reset's steps go to the actuator board: it is there, as on a machine past its start.
    machine()->erogationManager()->setActuatorBoardConfigured(true);
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QVERIFY(m_root->click(row(body, "resetMulticupButton")));
    QVERIFY(shown(message));
    QCOMPARE(message->property("text").toString(), QStringLiteral("Multicup failures reset in progress..."));
    QTRY_VERIFY_WITH_TIMEOUT(!shown(message), 10000);
    QVERIFY(!toasts.isEmpty());
    QCOMPARE(m_pages->toast(), QStringLiteral("Multicup failures were reseted successfully"));
    QVERIFY(!machine()->failure(FC::FailureMCDEmptyCupsC1)->isActive());
    QTRY_VERIFY(!shown(row(body, "resetMulticupButton")));

    // The module failure starts the manager's own reset, shown while it runs.
    multicup::MulticupManager *manager = machine()->multicupManager();
    QVERIFY(manager);
    TimerScale::setFactor(0.02);
    auto restore = qScopeGuard([] { TimerScale::setFactor(1); });
    machine()->simulateFailure(FC::FailureMCDModuleError, true);
    if (!manager->moduleFailureResetRunning())
        QSKIP("the manager runs no module reset of its own here");
    QTRY_VERIFY(shown(message));
    QCOMPARE(
        message->property("text").toString(), QStringLiteral("Automatic multicup module failure reset in progress..."));
    QTRY_VERIFY_WITH_TIMEOUT(!manager->moduleFailureResetRunning(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!shown(message), 10000);
}

void TestTechnicalFailurePages::troubleshootingSwipes_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QPointF>("offset"); // in parts of the area's width and height
    QTest::addColumn<bool>("touch");
    QTest::addColumn<int>("expected");
    QTest::newRow("left, mouse") << 0 << QPointF(-0.3, 0) << false << 1;
    QTest::newRow("left, finger") << 0 << QPointF(-0.3, 0) << true << 1;
    QTest::newRow("right") << 2 << QPointF(0.3, 0) << false << 1;
    QTest::newRow("up") << 1 << QPointF(0, -0.3) << false << 2;
    QTest::newRow("down, finger") << 1 << QPointF(0, 0.3) << true << 0;
    QTest::newRow("short") << 1 << QPointF(-0.2, 0.05) << false << 1;
    QTest::newRow("past the last") << 2 << QPointF(-0.3, 0) << false << 2;
    QTest::newRow("before the first") << 0 << QPointF(0.3, 0) << false << 0;
}

// A swipe over a quarter of the area moves through the failure's troubleshooting hints; a shorter one does not.
void TestTechnicalFailurePages::troubleshootingSwipes()
{
    QFETCH(int, start);
    QFETCH(QPointF, offset);
    QFETCH(bool, touch);
    QFETCH(int, expected);
    Failure *failure = machine()->failure(FC::FailureEmptyWater);
    QVERIFY(failure);
    QList<Troubleshooting *> const original = failure->troubleshootings();
    QVERIFY(!original.isEmpty());
    QString const picture = original.first()->sourceAnimation();
    Troubleshooting second(QStringLiteral("Second hint"), QStringLiteral("Second description"), picture);
    Troubleshooting third(QStringLiteral("Third hint"), QStringLiteral("Third description"), picture);
    failure->appendTroubleShooting({ &second, &third });
    auto restore = qScopeGuard([failure, original] {
        failure->clearTroubleShooting();
        failure->appendTroubleShooting(original);
    });
    QStringList const names { original.first()->name(), second.name(), third.name() };

    QQuickItem *body = open(MenuItem::ActionActiveFailure);
    QVERIFY(body);
    machine()->simulateFailure(FC::FailureEmptyWater, true);
    QTRY_VERIFY(shown(row(body, "failureRow0")));
    QVERIFY(m_root->click(row(body, "failureRow0")));
    QQuickItem *area = row(body, "hintArea");
    QTRY_VERIFY(shown(area));
    for (int i = 0; i < start; ++i)
        QVERIFY(m_root->click(row(body, "nextHint")));
    QCOMPARE(row(body, "hintName")->property("text").toString(), names.at(start));

    QPointF const distance(offset.x() * area->width(), offset.y() * area->height());
    drag(row(body, "hintSwipeArea"), distance, touch);
    QCOMPARE(row(body, "hintName")->property("text").toString(), names.at(expected));
    QCOMPARE(row(body, "hintAnimation")->property("source").toString(), picture);
    QCOMPARE(row(body, "previousHint")->isEnabled(), expected > 0);
    QCOMPARE(row(body, "nextHint")->isEnabled(), expected < names.size() - 1);
}

// The title line returns to the list; a failure without hints says so.
void TestTechnicalFailurePages::troubleshootingNavigation()
{
    QQuickItem *body = open(MenuItem::ActionActiveFailure);
    QVERIFY(body);
    Failure *failure = machine()->failure(FC::FailureEmptyWater);
    machine()->simulateFailure(FC::FailureEmptyWater, true);
    QTRY_VERIFY(shown(row(body, "failureRow0")));
    QVERIFY(m_root->click(row(body, "failureRow0")));
    QTRY_VERIFY(shown(row(body, "troubleshooting")));
    QVERIFY(!shown(row(body, "failureList")));
    QCOMPARE(row(body, "hintName")->property("text").toString(), failure->troubleshootings().first()->name());
    QCOMPARE(
        row(body, "hintDescription")->property("text").toString(), failure->troubleshootings().first()->description());
    QVERIFY(TechnicalPagesHost::visibleTexts(row(body, "troubleshootingTitle"))
                .first()
                .startsWith(failure->translatedName()));
    QVERIFY(m_root->click(row(body, "troubleshootingTitle")));
    QTRY_VERIFY(shown(row(body, "failureList")));

    // A failure without hints.
    clearFailures();
    machine()->simulateFailure(FC::FailureGrinder, true);
    QTRY_VERIFY(shown(row(body, "failureRow0")));
    QVERIFY(machine()->failure(FC::FailureGrinder)->troubleshootings().isEmpty());
    QVERIFY(m_root->click(row(body, "failureRow0")));
    QTRY_VERIFY(shown(row(body, "noTroubleshooting")));
    QCOMPARE(row(body, "noTroubleshooting")->property("text").toString(), QStringLiteral("No troubleShooting present"));
    QVERIFY(!shown(row(body, "hintArea")));
    // The failure going away leaves its troubleshooting.
    machine()->simulateFailure(FC::FailureGrinder, false);
    QTRY_VERIFY(shown(row(body, "noFailures")));
}

// The history of the machine database: every module at first, one module, a period, then deleted.
void TestTechnicalFailurePages::failureHistory()
{
    QVERIFY(machine()->deleteFailuresHistory());
    for (FC::FailureID id : { FC::FailureGrinder, FC::FailureEspressoGroup }) {
        machine()->simulateFailure(id, true);
        machine()->simulateFailure(id, false);
    }
    QString const grinder = machine()->failure(FC::FailureGrinder)->translatedName();
    QString const brewer = machine()->failure(FC::FailureEspressoGroup)->translatedName();
    QCOMPARE(storedHistory(), QStringLiteral("4"));

    QQuickItem *body = open(MenuItem::ActionShowHistory);
    QVERIFY(body);
    auto lines = [body] { return body->property("lines").toStringList(); };
    auto count = [lines](QString const &name) {
        int found = 0;
        for (QString const &line : lines())
            found += line.contains(name) ? 1 : 0;
        return found;
    };
    QTRY_COMPARE(lines().size(), 4);
    QCOMPARE(count(grinder), 2);
    QCOMPARE(count(brewer), 2);
    QVERIFY(lines().first().contains(QStringLiteral("green")));
    QVERIFY(lines().first().contains(brewer));
    QVERIFY(lines().first().contains(QStringLiteral("SOLVED")));

    // One module.
    QQuickItem *filter = row(body, "failureFilter");
    QList<EnumTranslations *> const filters = physical()->failureModuleFilters();
    int grinderIndex = -1;
    for (int i = 0; i < filters.size(); ++i) {
        if (filters.at(i)->idEnum() == FC::FailureGrinder)
            grinderIndex = i;
    }
    QVERIFY(grinderIndex >= 0);
    QCOMPARE(filter->property("currentIndex").toInt(), filters.size() - 1);
    QVERIFY(m_root->click(row(filter, "comboArea")));
    QCOMPARE(dialog("globalStringListDialog")->property("title").toString(), QStringLiteral("Select filter"));
    QVERIFY(choose(grinderIndex));
    QTRY_COMPARE(lines().size(), 2);
    QCOMPARE(count(grinder), 2);

    // A period: today holds them, a day in the past none; Reset clears the limits.
    QQuickItem *dates = row(body, "failureDateFilter");
    QDate const today = QDate::currentDate();
    QVERIFY(m_root->click(row(body, "validateDates")));
    QCOMPARE(body->property("startDate").toString(), today.toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(lines().size(), 2);
    QDate const past = today.addDays(-3);
    for (char const *side : { "Start", "End" }) {
        dates->setProperty(qPrintable(QStringLiteral("day%1").arg(side)), past.day());
        dates->setProperty(qPrintable(QStringLiteral("month%1").arg(side)), past.month());
        dates->setProperty(qPrintable(QStringLiteral("year%1").arg(side)), past.year());
    }
    QVERIFY(m_root->click(row(body, "validateDates")));
    QCOMPARE(body->property("stopDate").toString(), past.toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(lines().size(), 0);
    QVERIFY(m_root->click(row(body, "resetDates")));
    QCOMPARE(body->property("startDate").toString(), QString());
    QCOMPARE(dates->property("dayStart").toInt(), today.day());
    QCOMPARE(lines().size(), 2);

    // Showing the page again: every module, no limits.
    m_pages->tree()->goToWithAction(MenuItem::ActionActiveFailure);
    open(MenuItem::ActionShowHistory);
    QTRY_COMPARE(lines().size(), 4);
    QCOMPARE(filter->property("currentIndex").toInt(), filters.size() - 1);

    // Deleted after the question.
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QVERIFY(m_root->click(row(body, "deleteHistory")));
    QQuickItem *question = dialog("globalConfirmDialog");
    QCOMPARE(question->property("text").toString(), QStringLiteral("Are you sure you want Delete file?"));
    QVERIFY(confirm());
    QTRY_VERIFY(!toasts.isEmpty());
    QCOMPARE(m_pages->toast(), QStringLiteral("Delete complete"));
    QCOMPARE(lines().size(), 0);
    QCOMPARE(storedHistory(), QStringLiteral("0"));
}

void TestTechnicalFailurePages::eventPaging_data()
{
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("startPage"); // from 1
    QTest::addColumn<QString>("button"); // empty: none touched
    QTest::addColumn<int>("expected"); // from 1, 0 without pages
    // 150 events make 7 pages of 23.
    QTest::newRow("no events") << 0 << 1 << "" << 0;
    QTest::newRow("first page") << 150 << 1 << "" << 1;
    QTest::newRow("last page") << 150 << 7 << "" << 7;
    QTest::newRow("next") << 150 << 1 << "nextPage" << 2;
    QTest::newRow("previous") << 150 << 3 << "previousPage" << 2;
    QTest::newRow(">> from 5 of 7") << 150 << 5 << "lastPages" << 7;
    QTest::newRow("<< from 3") << 150 << 3 << "firstPages" << 1;
    QTest::newRow(">> from 1") << 150 << 1 << "lastPages" << 7;
    QTest::newRow("one page") << 20 << 1 << "" << 1;
}

// The page choice and the four buttons over the events: "n/m" pages, moves by 1 and 10 held to the ends, the
// buttons of an end disabled; the text of the page shown.
void TestTechnicalFailurePages::eventPaging()
{
    QFETCH(int, events);
    QFETCH(int, startPage);
    QFETCH(QString, button);
    QFETCH(int, expected);
    QQuickItem *body = openEvents(events);
    QVERIFY(body);
    LogManager *log = LogManager::instance();
    int const pages = (events + EventsPerPage - 1) / EventsPerPage;
    QTRY_VERIFY2(log->eventsPagesCount() == pages, qPrintable(log->eventsText()));
    QTRY_COMPARE(pageText(body), pages ? QStringLiteral("1/%1").arg(pages) : QStringLiteral("0/0"));
    if (startPage > 1) {
        QVERIFY(m_root->click(row(row(body, "eventPage"), "comboArea")));
        QCOMPARE(dialog("globalStringListDialog")->property("title").toString(), QStringLiteral("Page selection"));
        QVERIFY(choose(startPage - 1));
        QTRY_COMPARE(pageText(body), QStringLiteral("%1/%2").arg(startPage).arg(pages));
    }
    if (!button.isEmpty())
        QVERIFY(m_root->click(row(body, qPrintable(button))));
    QCOMPARE(pageText(body), expected ? QStringLiteral("%1/%2").arg(expected).arg(pages) : QStringLiteral("0/0"));
    bool const first = expected <= 1;
    bool const last = expected == pages;
    QCOMPARE(pageButton(body, "firstPages"), pages > 0 && !first);
    QCOMPARE(pageButton(body, "previousPage"), pages > 0 && !first);
    QCOMPARE(pageButton(body, "nextPage"), pages > 0 && !last);
    QCOMPARE(pageButton(body, "lastPages"), pages > 0 && !last);
    // The page's events, newest first: page n holds events count - 23(n-1) down.
    QString const text = log->eventsText();
    QCOMPARE(row(body, "eventsText")->property("text").toString(), text);
    if (!pages) {
        QCOMPARE(text, QString());
        return;
    }
    int const newest = events - EventsPerPage * (expected - 1);
    int const oldest = qMax(1, newest - EventsPerPage + 1);
    QStringList const lines = text.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), newest - oldest + 1);
    QVERIFY2(lines.first().contains(QStringLiteral("event %1").arg(newest, 3, 10, QLatin1Char('0'))),
        qPrintable(lines.first()));
    QVERIFY2(lines.last().contains(QStringLiteral("event %1").arg(oldest, 3, 10, QLatin1Char('0'))),
        qPrintable(lines.last()));
}

// The module filter and the period with its box: the dates apply only while the box is checked.
void TestTechnicalFailurePages::eventFiltersAndDates()
{
    QQuickItem *body = openEvents(0);
    QVERIFY(body);
    writeEvents(3, LogEventModule::MenuParameter, QStringLiteral("parameter"));
    writeEvents(2, LogEventModule::CleaningEvent, QStringLiteral("cleaning"));
    // A newly logged event makes the page read the file again.
    LogManager *log = LogManager::instance();
    log->qmlEventLogParameter(QStringLiteral("parameter 004"));
    auto text = [body] { return row(body, "eventsText")->property("text").toString(); };
    QTRY_COMPARE(text().count('\n'), 6);

    QQuickItem *filter = row(body, "eventFilter");
    QStringList const names = filter->property("model").toStringList();
    int const cleaning = LogManager::CleaningFilter;
    QCOMPARE(names.value(cleaning), QStringLiteral("CleaningEvent"));
    QVERIFY(m_root->click(row(filter, "comboArea")));
    QCOMPARE(dialog("globalStringListDialog")->property("title").toString(), QStringLiteral("Select filter"));
    QVERIFY(choose(cleaning));
    QTRY_COMPARE(text().count('\n'), 2);
    QVERIFY(text().contains(QStringLiteral("cleaning 002")));
    QVERIFY(!text().contains(QStringLiteral("parameter")));

    // The period applies once the box is checked: a day in the past holds none of today's events.
    QQuickItem *box = row(body, "dateFilterBox");
    QQuickItem *dates = row(body, "eventDateFilter");
    QVERIFY(shown(box));
    QVERIFY(!dates->isEnabled());
    QDate const past = QDate::currentDate().addDays(-2);
    for (char const *side : { "Start", "End" }) {
        dates->setProperty(qPrintable(QStringLiteral("day%1").arg(side)), past.day());
        dates->setProperty(qPrintable(QStringLiteral("month%1").arg(side)), past.month());
        dates->setProperty(qPrintable(QStringLiteral("year%1").arg(side)), past.year());
    }
    QCOMPARE(text().count('\n'), 2);
    QVERIFY(m_root->click(row(box, "rowCheckBox")));
    QVERIFY(dates->isEnabled());
    QTRY_COMPARE(text(), QString());
    QCOMPARE(pageText(body), QStringLiteral("0/0"));
    QDate const today = QDate::currentDate();
    dates->setProperty("dayEnd", today.day());
    dates->setProperty("monthEnd", today.month());
    dates->setProperty("yearEnd", today.year());
    QTRY_COMPARE(text().count('\n'), 2);
    QCOMPARE(pageText(body), QStringLiteral("1/1"));
    // Unchecked: no limits again.
    QVERIFY(m_root->click(row(box, "rowCheckBox")));
    dates->setProperty("dayEnd", past.day());
    dates->setProperty("monthEnd", past.month());
    dates->setProperty("yearEnd", past.year());
    QCOMPARE(text().count('\n'), 2);
    // Every module again.
    QVERIFY(m_root->click(row(filter, "comboArea")));
    QVERIFY(choose(LogManager::AllEvent));
    QTRY_COMPARE(text().count('\n'), 6);
}

// The event file goes after the question; the page shows nothing left.
void TestTechnicalFailurePages::eventDelete()
{
    QQuickItem *body = openEvents(30);
    QVERIFY(body);
    LogManager *log = LogManager::instance();
    QTRY_COMPARE(pageText(body), QStringLiteral("1/2"));
    QSignalSpy toasts(m_root->guiManager(), &GuiManager::toastChanged);
    QVERIFY(m_root->click(row(body, "deleteEvents")));
    QQuickItem *question = dialog("globalConfirmDialog");
    QCOMPARE(question->property("title").toString(), QStringLiteral("Delete"));
    QCOMPARE(question->property("text").toString(), QStringLiteral("Are you sure you want to delete file?"));
    QVERIFY(confirm());
    QTRY_VERIFY(!toasts.isEmpty());
    QCOMPARE(m_pages->toast(), QStringLiteral("Events log file deleted"));
    QCOMPARE(pageText(body), QStringLiteral("0/0"));
    QCOMPARE(row(body, "eventsText")->property("text").toString(), QString());
    QVERIFY(!pageButton(body, "nextPage"));
    // Nothing of the old events is read again.
    log->updateEventsText(LogManager::AllEvent, QString(), QString(), 0, EventsPerPage);
    QCOMPARE(log->eventsPagesCount(), 0);
}

// A newly logged event shows at the top of the first page at once and a new page appears in the choice.
void TestTechnicalFailurePages::newEventRefreshes()
{
    QQuickItem *body = openEvents(EventsPerPage);
    QVERIFY(body);
    LogManager *log = LogManager::instance();
    QTRY_COMPARE(pageText(body), QStringLiteral("1/1"));
    QVERIFY(!pageButton(body, "nextPage"));
    log->qmlEventLogParameter(QStringLiteral("fresh event"));
    QTRY_VERIFY(row(body, "eventsText")
                    ->property("text")
                    .toString()
                    .section('\n', 0, 0)
                    .contains(QStringLiteral("fresh event")));
    QTRY_COMPARE(pageText(body), QStringLiteral("1/2"));
    QCOMPARE(row(body, "eventPage")->property("count").toInt(), 2);
    QVERIFY(pageButton(body, "nextPage"));
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalFailurePages)

#include "tst_technicalfailurepages.moc"
