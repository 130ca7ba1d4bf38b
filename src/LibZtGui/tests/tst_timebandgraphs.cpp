/*
 * Checks the two weekly graphs through their common base class: every test gets a payment flag,
 * has makeGraph() build the matching graph and runs the same checks on either kind. Entries go
 * from a graph into the current configuration's settings with saveState() and come back into the
 * shown days with reloadSettings(). One fixture with its configuration serves the whole run, so
 * the tests that store entries first clear the list instead of expecting it empty. Tests that
 * change the language or take the configuration away set up a scope guard first, because a failed
 * check returns from the test at once.
 */
#include "ConfigurationGroupFixture.h"
#include "GuiManagerFixture.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "TestClock.h"
#include "WeekBands.h"

#include "configuration/Configuration.h"
#include "configuration/ConfigurationManager.h"
#include "configuration/EnergySavingSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/TimeBandDataSettings.h"
#include "timebandgraph/EnergySavingGraph.h"
#include "timebandgraph/EnergySavingState.h"
#include "timebandgraph/PaymentTimeBandGraph.h"
#include "timebandgraph/PaymentTimeBandState.h"
#include "timebandgraph/TimeBandDay.h"
#include "translation/Translator.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The caller owns the graph. Returning the base type lets one test body serve both kinds; where
// the concrete type matters, the tests ask with qobject_cast.
std::unique_ptr<AbstractTimeBandGraph> makeGraph(bool payment)
{
    if (payment)
        return std::make_unique<PaymentTimeBandGraph>();
    return std::make_unique<EnergySavingGraph>();
}

} // namespace

// The energy-saving and price graphs: their row headers, the kind, texts and colours of their states, and
// their storage in the current configuration's settings, with and without a configuration.
class TestTimeBandGraphs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void headers_data();
    void headers();
    void rowHeights_data();
    void rowHeights();
    void states_data();
    void states();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void storageThroughTheSettings_data();
    void storageThroughTheSettings();
    void storedModeFourBelowTheLastRow_data();
    void storedModeFourBelowTheLastRow();
    void withoutConfiguration();

private:
    // Asked from the fixture at each call and not kept, because withoutConfiguration() resets the
    // configuration and sets it again.
    Configuration *configuration() const { return m_fixture->configuration(); }
    // Goes straight to the settings and past the graph, so a test can compare what the graph
    // reports with what is really held there.
    QList<TimeBandDataSettings *> stored(bool payment) const
    {
        return payment ? configuration()->paymentSettings()->states()
                       : configuration()->machineSettings()->energySavingSettings()->states();
    }

    // Lives from initTestCase() to cleanupTestCase(), so all tests share its configuration and
    // whatever they leave in it.
    std::unique_ptr<GuiManagerFixture> m_fixture;
};

void TestTimeBandGraphs::initTestCase()
{
    // Qt takes the backend choice into account only before the first QQuickWindow exists, so this
    // has to come before the fixture is built.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    m_fixture = std::make_unique<GuiManagerFixture>();
    QVERIFY(m_fixture->isReady());
}

void TestTimeBandGraphs::cleanupTestCase()
{
    // Warnings are collected over the whole run and checked once here, so a failure names the QML
    // message but not the test that caused it. They must be read before the fixture is reset.
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
    m_fixture.reset();
}

// Runs after each test function and each data row. Objects released with deleteLater() would
// otherwise wait for an event loop; the null receiver delivers the pending deletions of all
// objects in this thread.
void TestTimeBandGraphs::cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The row number is also the header's mode. The forwarded column has to be a normalised signature,
// as it is compared with QSignalSpy::signal(). The blank at the end of "Self Learning mode "
// belongs to the expected text.
void TestTimeBandGraphs::headers_data()
{
    QTest::addColumn<bool>("payment");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QByteArray>("forwarded");
    QTest::newRow("normal") << false << 0 << "Normal Mode"
                            << "lightgreen" << QByteArray("headerModeOnClicked()");
    QTest::newRow("soft") << false << 1 << "Soft"
                          << "yellow" << QByteArray("headerModeSoftClicked()");
    QTest::newRow("deep") << false << 2 << "Deep"
                          << "lightblue" << QByteArray("headerModeDeepClicked()");
    QTest::newRow("self learning") << false << 3 << "Self Learning mode "
                                   << "pink" << QByteArray("headerModeSelfLearningClicked()");
    QTest::newRow("standard") << true << 0 << "Standard"
                              << "darkGreen" << QByteArray("headerModeStdClicked()");
    QTest::newRow("band 1") << true << 1 << "Time band 1"
                            << "darkRed" << QByteArray("headerModeTimeBand1Clicked()");
    QTest::newRow("band 2") << true << 2 << "Time band 2"
                            << "darkMagenta" << QByteArray("headerModeTimeBand2Clicked()");
    QTest::newRow("band 3") << true << 3 << "Time band 3"
                            << "darkCyan" << QByteArray("headerModeTimeBand3Clicked()");
}

void TestTimeBandGraphs::headers()
{
    QFETCH(bool, payment);
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, color);
    QFETCH(QByteArray, forwarded);
    std::unique_ptr<AbstractTimeBandGraph> graph = makeGraph(payment);
    // Checked before at(row), which must not be called with an index outside the list.
    QCOMPARE(graph->headerStates().size(), 4);
    AbstractTimeBandState *header = graph->headerStates().at(row);
    QCOMPARE(header->parentItem(), graph.get());
    QCOMPARE(header->mode(), row);
    QCOMPARE(header->displayMode(), AbstractTimeBandState::ShowReadableState);
    QVERIFY(!header->isDraggable());
    QCOMPARE(header->readableState(), text);
    QCOMPARE(header->color(), QColor(color));
    if (payment)
        QVERIFY(qobject_cast<PaymentTimeBandState *>(header));
    else
        QVERIFY(qobject_cast<EnergySavingState *>(header));

    // Each header's click reaches its own signal of the graph, and only that one.
    QList<std::shared_ptr<QSignalSpy>> spies;
    // The meta object is that of the concrete class, and methodOffset() skips everything
    // inherited. The headerMode signals are therefore found only if the concrete graph declares
    // them itself.
    QMetaObject const *meta = graph->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        QMetaMethod const method = meta->method(i);
        // The "2" put before the signature is the code the SIGNAL() macro adds, which QSignalSpy
        // expects in a signal given as text.
        if (method.methodType() == QMetaMethod::Signal && method.name().startsWith("headerMode"))
            spies.append(std::make_shared<QSignalSpy>(graph.get(), ("2" + method.methodSignature()).constData()));
    }
    // Guards the loop below: if the signals were renamed, the list would be empty and the
    // comparison would pass without checking anything.
    QCOMPARE(spies.size(), 4);
    // Emitting the signal directly needs neither a window nor a real mouse event; the null
    // argument stands in for the event, so the forwarding must not rely on it.
    emit header->clicked(nullptr);
    for (auto const &spy : spies)
        QCOMPARE(spy->count(), spy->signal() == forwarded ? 1 : 0);
}

// The two kinds start with different row heights, 100 and 75, and must agree once a size has been
// set.
void TestTimeBandGraphs::rowHeights_data()
{
    QTest::addColumn<bool>("payment");
    QTest::addColumn<int>("initial");
    QTest::newRow("energy saving") << false << 100;
    QTest::newRow("price") << true << 75;
}

void TestTimeBandGraphs::rowHeights()
{
    QFETCH(bool, payment);
    QFETCH(int, initial);
    std::unique_ptr<AbstractTimeBandGraph> graph = makeGraph(payment);
    QCOMPARE(graph->statesHeaderHeight(), initial);
    // The first geometry change lays the four rows out over the height.
    graph->setSize(QSizeF(1000, 328));
    // Of the height of 328, the four rows take 4 × 75 = 300 and 28 remain. The same 28 remain in
    // storedModeFourBelowTheLastRow(), where 428 gives rows of 100.
    QCOMPARE(graph->statesHeaderHeight(), 75);
    // The headers stand one below the other without gaps, at 0, 75, 150 and 225.
    for (int row = 0; row < 4; ++row) {
        AbstractTimeBandState const *header = graph->headerStates().at(row);
        QCOMPARE(header->y(), qreal(row * 75));
        QCOMPARE(header->height(), qreal(75));
        QCOMPARE(header->width(), qreal(85));
    }
}

// Modes 0 to 3 are the header rows; 4 and 7 lie beyond them. In the price graph both of these are
// red, so only the text tells them apart: mode 4 has a name, the unknown 7 an empty text. The
// energy-saving graph names the unknown mode "None".
void TestTimeBandGraphs::states_data()
{
    QTest::addColumn<bool>("payment");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("color");
    QTest::newRow("energy 0") << false << 0 << "Normal Mode"
                              << "lightgreen";
    QTest::newRow("energy 1") << false << 1 << "Soft"
                              << "yellow";
    QTest::newRow("energy 2") << false << 2 << "Deep"
                              << "lightblue";
    QTest::newRow("energy 3") << false << 3 << "Self Learning mode "
                              << "pink";
    QTest::newRow("energy 4") << false << 4 << "Machine Off"
                              << "lightgrey";
    QTest::newRow("energy 7") << false << 7 << "None"
                              << "red";
    QTest::newRow("price 0") << true << 0 << "Standard"
                             << "darkGreen";
    QTest::newRow("price 1") << true << 1 << "Time band 1"
                             << "darkRed";
    QTest::newRow("price 2") << true << 2 << "Time band 2"
                             << "darkMagenta";
    QTest::newRow("price 3") << true << 3 << "Time band 3"
                             << "darkCyan";
    QTest::newRow("price 4") << true << 4 << "All Time band"
                             << "red";
    QTest::newRow("price 7") << true << 7 << ""
                             << "red";
}

void TestTimeBandGraphs::states()
{
    QFETCH(bool, payment);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QString, color);
    std::unique_ptr<AbstractTimeBandGraph> graph = makeGraph(payment);
    // Declared after the graph, so the state is destroyed first and its parent is still alive at
    // that moment.
    std::unique_ptr<AbstractTimeBandState> state(graph->createState(mode, QTime(7, 45), graph.get()));
    if (payment)
        QVERIFY(qobject_cast<PaymentTimeBandState *>(state.get()));
    else
        QVERIFY(qobject_cast<EnergySavingState *>(state.get()));
    QCOMPARE(state->parentItem(), graph.get());
    QCOMPARE(state->mode(), mode);
    QCOMPARE(state->time(), QTime(7, 45));
    QCOMPARE(state->color(), QColor(color));
    QCOMPARE(state->readableState(), text);
    // A state made by createState() shows its time, whereas the headers, which have the same type,
    // show their text.
    QCOMPARE(state->displayMode(), AbstractTimeBandState::ShowTime);
}

// English and Italian texts must differ in each row, or the test could not notice a text that
// stays in the old language.
void TestTimeBandGraphs::textsFollowTheLanguage_data()
{
    QTest::addColumn<bool>("payment");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("italian");
    QTest::newRow("normal") << false << 0 << "Normal Mode"
                            << "Modalità normale";
    QTest::newRow("soft") << false << 1 << "Soft"
                          << "Leggero";
    QTest::newRow("self learning") << false << 3 << "Self Learning mode "
                                   << "Autoapprendimento ";
    QTest::newRow("standard") << true << 0 << "Standard"
                              << "Prezzi standard";
    QTest::newRow("band 1") << true << 1 << "Time band 1"
                            << "Fascia oraria 1";
}

void TestTimeBandGraphs::textsFollowTheLanguage()
{
    QFETCH(bool, payment);
    QFETCH(int, row);
    QFETCH(QString, english);
    QFETCH(QString, italian);
    Translator *translator = gCoreEnv->translator();
    // Sets the language explicitly so that the result does not depend on what an earlier test left
    // behind.
    translator->setLanguage(QLocale::English, true);
    std::unique_ptr<AbstractTimeBandGraph> graph = makeGraph(payment);
    AbstractTimeBandState const *header = graph->headerStates().at(row);
    QCOMPARE(header->readableState(), english);
    // Set up before the switch to Italian: a failing comparison leaves the function at once, and
    // other tests compare English texts.
    auto restore = qScopeGuard([translator] { translator->setLanguage(QLocale::English, true); });
    translator->setLanguage(QLocale::Italian, true);
    // The header was built while English was active, so its text must change without the graph
    // being rebuilt. The state created below covers the other case, an item made after the switch.
    QCOMPARE(header->readableState(), italian);
    std::unique_ptr<AbstractTimeBandState> state(graph->createState(row, QTime(9, 0), graph.get()));
    QCOMPARE(state->readableState(), italian);
}

void TestTimeBandGraphs::storageThroughTheSettings_data()
{
    QTest::addColumn<bool>("payment");
    QTest::newRow("energy saving") << false;
    QTest::newRow("price") << true;
}

void TestTimeBandGraphs::storageThroughTheSettings()
{
    QFETCH(bool, payment);
    // Tuesday 9:00. The clock has to exist before the graph, which takes its selected day from it;
    // the last checks of this test expect Tuesday.
    TestClock clock(weekAt(2, 9));
    std::unique_ptr<AbstractTimeBandGraph> graph = makeGraph(payment);
    // Remembers the other kind's entries by pointer, to show further down that storing in one
    // graph leaves the other's list alone.
    QList<TimeBandDataSettings *> const other = stored(!payment);
    QObject *settings = payment ? static_cast<QObject *>(configuration()->paymentSettings())
                                : configuration()->machineSettings()->energySavingSettings();

    graph->clearStates();
    QCOMPARE(stored(payment).size(), 0);
    QCOMPARE(graph->configurationStateCount(), 0);
    // Friday is stored before Tuesday on purpose, so the order checked below can only come from
    // sorting, not from the order of the calls.
    graph->saveState(QTime(18, 30), Qt::Friday, 2);
    graph->saveState(QTime(6, 0), Qt::Tuesday, 1);
    QCOMPARE(graph->configurationStateCount(), 2);
    QList<TimeBandDataSettings *> const entries = graph->getStates();
    // Compares pointers: the graph hands out the settings' own entries, not copies, so a change to
    // one of them changes the stored week.
    QCOMPARE(entries, stored(payment));
    QCOMPARE(entries.size(), 2);
    // Sorted by day and time by the settings, which own them.
    QCOMPARE(entries.at(0)->day(), int(Qt::Tuesday));
    QCOMPARE(entries.at(0)->begin(), QTime(6, 0));
    QCOMPARE(entries.at(0)->value(), 1);
    QCOMPARE(entries.at(1)->day(), int(Qt::Friday));
    QCOMPARE(entries.at(0)->parent(), settings);
    QCOMPARE(stored(!payment), other);
    QVERIFY(graph->saveSettings());

    // Two separate steps: clearStates() empties the stored list and clearDays() the shown week.
    // Both must be empty for the counts of one below to prove that addDefaultState() fills both.
    graph->clearStates();
    graph->clearDays();
    graph->addDefaultState();
    QCOMPARE(graph->statesPerDay(Qt::Monday).size(), 1);
    AbstractTimeBandState const *shown = graph->statesPerDay(Qt::Monday).first();
    QCOMPARE(shown->mode(), 0);
    QCOMPARE(shown->time(), QTime(0, 0));
    QCOMPARE(shown->width(), qreal(graph->stateBoxWidth()));
    QCOMPARE(graph->configurationStateCount(), 1);
    QCOMPARE(graph->getStates().first()->day(), int(Qt::Monday));
    QCOMPARE(graph->getStates().first()->begin(), QTime(0, 0));
    QCOMPARE(graph->getStates().first()->value(), 0);
    // Reloading keeps the selected day, and the week just read equals the stored one, so the graph
    // counts as unchanged.
    QVERIFY(graph->reloadSettings());
    QCOMPARE(graph->selectedDay(), Qt::Tuesday);
    QVERIFY(graph->isInitialState());
}

// Borrows the same two rows, one for each kind of graph.
void TestTimeBandGraphs::storedModeFourBelowTheLastRow_data() { storageThroughTheSettings_data(); }

// Editing gives only the four rows' modes; a stored mode 4 is placed one row below the last.
void TestTimeBandGraphs::storedModeFourBelowTheLastRow()
{
    QFETCH(bool, payment);
    TestClock clock(weekAt(3, 9));
    std::unique_ptr<AbstractTimeBandGraph> graph = makeGraph(payment);
    graph->clearStates();
    graph->saveState(QTime(12, 0), Qt::Wednesday, 4);
    graph->saveState(QTime(18, 0), Qt::Wednesday, 3);
    // The entries were written to the settings; the reload brings them into the shown days.
    QVERIFY(graph->reloadSettings());
    graph->setSize(QSizeF(1000, 428));
    // Painting into an image exercises the drawing without a window. The pixels are not examined,
    // only the places of the boxes afterwards.
    QImage image(1000, 428, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    graph->paint(&painter);
    painter.end();
    QList<AbstractTimeBandState *> const shown = graph->statesPerDay(Qt::Wednesday);
    QCOMPARE(shown.size(), 2);
    // Rows of 100 pixels, boxes of 94: centred 3 pixels below a row's top.
    QCOMPARE(shown.at(0)->mode(), 4);
    // Mode 4 gives 4 × 100 + 3 = 403 and mode 3 gives 3 × 100 + 3 = 303.
    QCOMPARE(shown.at(0)->y(), qreal(403));
    QCOMPARE(shown.at(1)->y(), qreal(303));
    // Laying out and painting move the boxes but must not count as an edit of the week.
    QVERIFY(graph->isInitialState());
}

void TestTimeBandGraphs::withoutConfiguration()
{
    ConfigurationManager *configurations = m_fixture->configurationManager();
    // Made before the reset, so the configuration comes back for later tests even if a check below
    // fails.
    auto restore = qScopeGuard(
        [configurations] { configurations->setConfiguration(ConfigurationGroupFixture::FirstConfigurationId); });
    QVERIFY(configurations->resetConfiguration());
    QVERIFY(!gCoreEnv->configuration());

    for (bool const payment : { false, true }) {
        // One catcher per round, created before the graph: errors logged for the energy-saving
        // graph must not be counted in the price round.
        LogLineCatcher log;
        std::unique_ptr<AbstractTimeBandGraph> graph = makeGraph(payment);
        QVERIFY(!graph->isEnabled());
        QCOMPARE(graph->stateCount(), 0);
        // Each of these calls must do without a configuration and report it by an empty or false
        // result. A result of 0 from save() means that nothing was saved.
        graph->clearStates();
        graph->saveState(QTime(6, 0), Qt::Monday, 1);
        QCOMPARE(graph->configurationStateCount(), 0);
        QVERIFY(graph->getStates().isEmpty());
        QVERIFY(!graph->saveSettings());
        QCOMPARE(graph->save(), 0);
        // The default state is shown; storing it is refused.
        graph->addDefaultState();
        QCOMPARE(graph->statesPerDay(Qt::Monday).size(), 1);
        QCOMPARE(graph->configurationStateCount(), 0);
        QStringList const errors = caughtMessages(log, LogLevel::Error);
        // The message starts with the full signature of the function that logs it, so renaming
        // saveState() or changing its parameters changes this text too. It names the energy-saving
        // class, hence it must be absent in the price round.
        QString const refused = QStringLiteral(
            "virtual void EnergySavingGraph::saveState(QTime, Qt::DayOfWeek, int) : Save failed, no configuration "
            "loaded");
        QCOMPARE(anyContains(errors, refused), !payment);
        // The price texts come from the configuration; the energy-saving ones do not.
        QCOMPARE(graph->headerStates().at(1)->readableState(), payment ? QString() : QStringLiteral("Soft"));
    }
}

// The test class is declared in a .cpp file, so the code moc generates for its Q_OBJECT macro has
// to be included here, after the class.
ZT_GUI_TEST_MAIN(TestTimeBandGraphs)
#include "tst_timebandgraphs.moc"
