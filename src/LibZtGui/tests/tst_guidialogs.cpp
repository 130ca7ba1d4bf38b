/*
 * Runs one GuiManager, held by a QML fixture, through its layouts, its dialog stack, the mask
 * behind the top dialog, the toast and some small helpers. The fixture is built once and shared,
 * so the dialogs, the toast and the timer scale carry over from test to test; cleanup() puts them
 * back after each one and then fails on QML warnings. Most tests place a QSignalSpy on the manager
 * and compare exact signal counts, so an additional or missing emission counts as a failure. Only
 * the check for missing layout settings builds a second manager, and the opacity check works on a
 * ModalItem of its own.
 */
#include "GuiManagerFixture.h"

#include "GuiTestMain.h"
#include "LogTestHelpers.h"
#include "TimerScale.h"
#include "configuration/Configuration.h"
#include "configuration/DirectSelectionSettings.h"
#include "configuration/GeneralSettings.h"
#include "dialog/ModalItem.h"
#include "guimodule/GuiManager.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using gui::dialog::ModalItem;

// The GUI manager's layouts, modal-dialog stack with the root window's mask, toast and small services.
class TestGuiDialogs : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds these three by name: the first two run once around the whole run, cleanup()
    // after every test function and, for data-driven tests, after every row.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void layouts();
    // QtTest pairs a slot with its "_data" slot by name, so the two have to be renamed together.
    void directSelectionLayouts_data();
    void directSelectionLayouts();
    void missingLayouts();

    void stackOrder();
    void stackTwiceAndPopUnknown();
    void destroyedDialogs();
    void maskFollowsTopDialog();
    void opacityEquality_data();
    void opacityEquality();

    void toastDuration_data();
    void toastDuration();
    void toastAppend();
    void toastTimeout();

    void colorDark_data();
    void colorDark();
    void checkCupMessage();
    void webuiRestart();

private:
    // Gives null if the name finds nothing or finds an object of another type, since qobject_cast
    // passes null through.
    ModalItem *dialog(char const *name) const
    {
        return qobject_cast<ModalItem *>(m_fixture->qmlObject(QString::fromLatin1(name)));
    }
    GuiManager *manager() const { return m_fixture->manager(); }

    // Exists from initTestCase() to cleanupTestCase(); the raw pointers from manager() and
    // dialog() must not be used outside that span.
    std::unique_ptr<GuiManagerFixture> m_fixture;
};

namespace {

// Reduces the layout objects to (rows, columns) pairs in the same order, so that lists can be
// compared by value instead of by pointer.
QList<QPair<int, int>> sizes(QList<GuiLayout *> const &layouts)
{
    QList<QPair<int, int>> result;
    for (GuiLayout const *layout : layouts)
        result.append({ layout->rows(), layout->columns() });
    return result;
}

using Sizes = QList<QPair<int, int>>;

} // namespace

void TestGuiDialogs::initTestCase()
{
    // Qt takes the backend choice only before the first QQuickWindow is constructed, so this has
    // to precede the fixture.
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    m_fixture = std::make_unique<GuiManagerFixture>();
    // A failure here makes QtTest skip all the test functions, so they can rely on a ready
    // fixture.
    QVERIFY(m_fixture->isReady());
}

void TestGuiDialogs::cleanupTestCase()
{
    // The warnings are held by the fixture, so they are read before it is reset.
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
    m_fixture.reset();
    TimerScale::setFactor(1);
}

void TestGuiDialogs::cleanup()
{
    // One pop per name is enough even if a test stacked a dialog twice, because popDialog()
    // removes every entry of that dialog. Names that are not stacked are accepted too.
    for (char const *name : { "dialogA", "dialogB", "dialogC" })
        manager()->popDialog(dialog(name));
    manager()->hideToast();
    TimerScale::setFactor(1);
    // Comes last because QVERIFY2 returns on failure; placed earlier, it could leave dialogs or a
    // toast behind for the next test.
    QVERIFY2(m_fixture->qmlWarnings().isEmpty(), qPrintable(m_fixture->qmlWarnings().join('\n')));
}

// Every list from the model settings, in file order; members missing or not numbers read 0.
void TestGuiDialogs::layouts()
{
    // The parentheses around the expected value keep its commas from being read as separators of
    // macro arguments.
    QCOMPARE(sizes(manager()->productsLayouts()), (Sizes { { 3, 4 }, { 2, 2 } }));
    QCOMPARE(sizes(manager()->categoriesLayouts()), (Sizes { { 1, 5 } }));
    // An entry with an unreadable member stays in the list with a 0 in that place, as in { 2, 0 }
    // and { 0, 6 }.
    QCOMPARE(sizes(manager()->bestSellerLayouts()), (Sizes { { 1, 3 }, { 2, 0 }, { 0, 6 } }));
    QCOMPARE(manager()->layoutFile(), QStringLiteral("qrc:/qml/layouts/Portrait.qml"));
    // Being children of the manager, the layouts are deleted together with it through Qt's parent
    // ownership.
    for (GuiLayout const *layout : manager()->productsLayouts())
        QCOMPARE(layout->parent(), manager());
}

void TestGuiDialogs::directSelectionLayouts_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<Sizes>("expected");
    QTest::newRow("mixed: short") << int(DirectSelectionSettings::Mixed) << Sizes { { 2, 3 } };
    QTest::newRow("direct only: tall") << int(DirectSelectionSettings::DirectOnly) << Sizes { { 4, 3 }, { 5, 3 } };
    QTest::newRow("category only: tall") << int(DirectSelectionSettings::CategoryOnly) << Sizes { { 4, 3 }, { 5, 3 } };
}

void TestGuiDialogs::directSelectionLayouts()
{
    QFETCH(int, setup);
    // QFETCH is a macro, so the type needs the alias: the comma in QList<QPair<int, int>> would
    // split it into two arguments.
    QFETCH(Sizes, expected);
    // The mode changes on the live configuration and the manager is not rebuilt, so the list has
    // to follow the current mode at the time it is read.
    m_fixture->configuration()->generalSettings()->directSelectionSettings()->setSelectionModeSetup(
        static_cast<DirectSelectionSettings::SelectionModeSetup>(setup));
    QCOMPARE(sizes(manager()->directSelectionLayouts()), expected);
}

// Settings without any layout key give empty lists and no report.
void TestGuiDialogs::missingLayouts()
{
    // The settings are replaced globally, only while the bare manager is constructed. They are put
    // back before the first check, because a failing QVERIFY returns at once and would leave the
    // replacement to later tests.
    AbstractSettings::setSettings(TestGuiSettings::defaultModelSettings());
    // Has to exist before the manager, as the messages checked below are written during its
    // construction.
    LogLineCatcher log;
    GuiManager bare;
    AbstractSettings::setSettings(GuiManagerFixture::defaultModelSettings());
    QVERIFY(bare.productsLayouts().isEmpty());
    QVERIFY(bare.categoriesLayouts().isEmpty());
    QVERIFY(bare.bestSellerLayouts().isEmpty());
    QVERIFY(bare.directSelectionLayouts().isEmpty());
    QVERIFY(caughtMessages(log, LogLevel::Error).isEmpty());
    // The construction's language look-up, with no list yet, reports no fault.
    QVERIFY(trimmedMessages(log, LogLevel::Warning).isEmpty());
    // The expected text contains the method's full signature, so renaming the method or changing
    // its parameter breaks this check.
    QVERIFY(trimmedMessages(log, LogLevel::Debug)
                .contains(QStringLiteral("void GuiManager::setCurrentLanguageFromId(int) 31 not found")));
}

// A (Normal), B (High), C (Normal): the order is A, C, B; B stays on top; C goes below without a signal.
void TestGuiDialogs::stackOrder()
{
    ModalItem *a = dialog("dialogA");
    ModalItem *b = dialog("dialogB");
    ModalItem *c = dialog("dialogC");
    QSignalSpy top(manager(), &GuiManager::topMostDialogChanged);

    // Null is ignored: nothing is stacked and no signal is sent.
    manager()->stackDialog(nullptr);
    QCOMPARE(top.count(), 0);
    manager()->stackDialog(a);
    QCOMPARE(a->parentItem(), m_fixture->mainItem());
    // The top dialog gets z 101 and the ones below it 99, which leaves z 100 for the mask: it
    // covers every dialog but the top one.
    QCOMPARE(a->z(), 101.);
    QVERIFY(a->isEnabled());
    QCOMPARE(top.count(), 1);
    manager()->stackDialog(b);
    QCOMPARE(top.count(), 2);
    // Losing the top place both lowers and disables a dialog, so only the top one takes input.
    QCOMPARE(a->z(), 99.);
    QVERIFY(!a->isEnabled());
    manager()->stackDialog(c);
    QCOMPARE(top.count(), 2);
    QCOMPARE(manager()->dialogs(), (QList<ModalItem *> { a, c, b }));
    QCOMPARE(manager()->topMostDialog(), b);
    QCOMPARE(b->z(), 101.);
    QVERIFY(b->isEnabled());
    QCOMPARE(c->z(), 99.);
    QVERIFY(!c->isEnabled());

    // With A, C, B stacked, removing B makes C the top one, since it is next in order; A stays
    // disabled.
    manager()->popDialog(b);
    QCOMPARE(top.count(), 3);
    QCOMPARE(manager()->topMostDialog(), c);
    QCOMPARE(c->z(), 101.);
    QVERIFY(c->isEnabled());
    QVERIFY(!a->isEnabled());
    manager()->popDialog(c);
    manager()->popDialog(a);
    QCOMPARE(manager()->topMostDialog(), nullptr);
    // Three signals so far, one for the pop of C and one for the pop of A, which leaves the stack
    // empty: 5. The null pop that follows adds none.
    QCOMPARE(top.count(), 5);
    manager()->popDialog(nullptr);
    QCOMPARE(top.count(), 5);
}

void TestGuiDialogs::stackTwiceAndPopUnknown()
{
    ModalItem *a = dialog("dialogA");
    ModalItem *c = dialog("dialogC");
    // Stacking does not look for duplicates, so the dialog is listed twice, yet a single pop
    // clears both entries.
    manager()->stackDialog(a);
    manager()->stackDialog(a);
    QCOMPARE(manager()->dialogs(), (QList<ModalItem *> { a, a }));
    manager()->popDialog(a);
    QVERIFY(manager()->dialogs().isEmpty());

    // Popping a dialog that is not stacked still signals and re-enables the top one.
    manager()->stackDialog(a);
    // Disabled by hand so that the isEnabled() check below can pass only if popDialog() set the
    // state of the top dialog again.
    a->setEnabled(false);
    QSignalSpy top(manager(), &GuiManager::topMostDialogChanged);
    manager()->popDialog(c);
    QCOMPARE(top.count(), 1);
    QVERIFY(a->isEnabled());
    QCOMPARE(manager()->dialogs(), (QList<ModalItem *> { a }));
}

// A dialog destroyed without popDialog: the top reads null; the next stacking skips the dead entry (it
// has no level), the next pop removes it.
void TestGuiDialogs::destroyedDialogs()
{
    ModalItem *a = dialog("dialogA");
    // Allocated on the heap so that it can be deleted while it is still stacked.
    auto *high = new ModalItem;
    high->setModalityLevel(ModalItem::High);
    manager()->stackDialog(a);
    manager()->stackDialog(high);
    delete high;
    QCOMPARE(manager()->topMostDialog(), nullptr);

    // Without the dead High entry, the Normal dialog goes on top.
    ModalItem *c = dialog("dialogC");
    QSignalSpy top(manager(), &GuiManager::topMostDialogChanged);
    manager()->stackDialog(c);
    // Had the dead entry still counted as High, the Normal dialog would have gone below it without
    // a signal, as in stackOrder().
    QCOMPARE(top.count(), 1);
    QCOMPARE(manager()->dialogs(), (QList<ModalItem *> { a, c }));
    QCOMPARE(c->z(), 101.);
    QVERIFY(c->isEnabled());

    auto *other = new ModalItem;
    manager()->stackDialog(other);
    delete other;
    // Stacking the other dialog had disabled C. This pop removes A and the dead entry above C
    // together, so C is on top again and enabled.
    manager()->popDialog(a);
    QCOMPARE(manager()->dialogs(), (QList<ModalItem *> { c }));
    QCOMPARE(manager()->topMostDialog(), c);
    QVERIFY(c->isEnabled());
}

void TestGuiDialogs::maskFollowsTopDialog()
{
    auto *mask = qobject_cast<QQuickItem *>(m_fixture->qmlObject(QStringLiteral("modalMask")));
    QVERIFY(mask);
    QVERIFY(!mask->isVisible());
    ModalItem *a = dialog("dialogA");
    ModalItem *b = dialog("dialogB");
    manager()->stackDialog(a);
    QVERIFY(mask->isVisible());
    QCOMPARE(mask->property("color").value<QColor>(), QColor(QStringLiteral("black")));
    // The opacity is a float widened to qreal, and 0.9F widens to about 0.89999998, too far from
    // 0.9 for QCOMPARE. 0.5 is exact in both types, so the plain literal works further down.
    QCOMPARE(mask->opacity(), qreal(0.9F));
    QCOMPARE(mask->z(), 100.);
    manager()->stackDialog(b);
    QCOMPARE(mask->property("color").value<QColor>(), QColor(QStringLiteral("#336699")));
    // Changes the dialog while it is on top: the mask has to follow the property itself, not only
    // a change of the top dialog.
    b->setModalMaskOpacity(0.5F);
    QCOMPARE(mask->opacity(), 0.5);
    QVERIFY(a->z() < mask->z() && mask->z() < b->z());
    manager()->popDialog(b);
    QCOMPARE(mask->property("color").value<QColor>(), QColor(QStringLiteral("black")));
    manager()->popDialog(a);
    QVERIFY(!mask->isVisible());
    // The dialogs belong to the shared fixture and cleanup() does not reset their properties, so
    // the opacity is put back here.
    b->setModalMaskOpacity(0.9F);
}

void TestGuiDialogs::opacityEquality_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<bool>("emitted");
    QTest::newRow("same") << 0.9F << false;
    // The tolerance lies between these two rows: 0.9000001 is about 0.0000001 away from 0.9 and
    // counts as equal, 0.9001 is 0.0001 away and counts as a change.
    QTest::newRow("within the relative bound") << 0.9000001F << false;
    QTest::newRow("beyond it") << 0.9001F << true;
    QTest::newRow("zero") << 0.F << true;
}

// Every call writes the setter's warning first; equal values emit nothing.
void TestGuiDialogs::opacityEquality()
{
    QFETCH(float, value);
    QFETCH(bool, emitted);
    // A new item starts at 0.9, the value that all rows are measured against.
    ModalItem item;
    QSignalSpy spy(&item, &ModalItem::modalMaskOpacityChanged);
    // Created right before the call, so that the exact list compared below holds the setter's
    // warning and nothing else.
    QmlWarningCollector warnings;
    item.setModalMaskOpacity(value);
    QCOMPARE(
        warnings.warnings(), QStringList { QStringLiteral("Floating point comparison needs context sanity check") });
    QCOMPARE(spy.count(), emitted ? 1 : 0);
    QCOMPARE(item.modalMaskOpacity(), emitted ? value : 0.9F);
    // Zero is the edge case of a relative bound, as the allowed difference shrinks to nothing; two
    // zeros still have to be equal.
    QVERIFY(ModalItem::opacityEquals(0.F, 0.F));
}

void TestGuiDialogs::toastDuration_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("seconds");
    // The rows fit one second per 20 units, rounded down and kept within 2 to 10: 59 / 20 gives 2,
    // 60 / 20 gives 3, 199 / 20 gives 9, while 5 / 20 = 0 is raised to 2 and 240 / 20 = 12 is cut
    // to 10.
    QTest::newRow("short") << 5 << 2;
    QTest::newRow("59") << 59 << 2;
    QTest::newRow("60") << 60 << 3;
    QTest::newRow("199") << 199 << 9;
    QTest::newRow("240") << 240 << 10;
    QTest::newRow("1000") << 1000 << 10;
}

void TestGuiDialogs::toastDuration()
{
    QFETCH(int, length);
    QFETCH(int, seconds);
    QSignalSpy changed(manager(), &GuiManager::toastChanged);
    manager()->displayToast(QString(length, QLatin1Char('x')));
    QCOMPARE(changed.count(), 1);
    QVERIFY(manager()->toastVisible());
    QCOMPARE(manager()->toastTimer()->interval(), seconds * 1000);
    // A duration that is passed in is used as it is; the length of the text matters only without
    // one.
    manager()->displayToast(QStringLiteral("given"), 7);
    QCOMPARE(manager()->toastTimer()->interval(), 7000);
    QCOMPARE(manager()->toastText(), QStringLiteral("given"));
    // The duration counts UTF-16 units: 30 surrogate pairs are 60 units.
    QString pairs;
    for (int i = 0; i < 30; ++i)
        pairs += QString::fromUtf8("\xF0\x9F\x98\x80");
    // Counted as 30 characters, the text would get the minimum of 2 seconds, so 3000 ms tells the
    // two ways of counting apart.
    manager()->displayToast(pairs);
    QCOMPARE(manager()->toastTimer()->interval(), 3000);
}

void TestGuiDialogs::toastAppend()
{
    auto *toast = m_fixture->qmlObject(QStringLiteral("toast"));
    QSignalSpy changed(manager(), &GuiManager::toastChanged);
    // Not shown: appending replaces.
    manager()->toastTimer()->stop();
    manager()->displayToast(QStringLiteral("first"), 4, true);
    QCOMPARE(manager()->toastText(), QStringLiteral("first"));
    // The first toast is still showing, so the text is joined with a line break. The timer takes
    // the new call's 6 seconds, not the sum of 4 and 6.
    manager()->displayToast(QStringLiteral("second"), 6, true);
    QCOMPARE(manager()->toastText(), QStringLiteral("first\nsecond"));
    QCOMPARE(manager()->toastTimer()->interval(), 6000);
    QVERIFY(manager()->toastTimer()->isActive());
    QCOMPARE(toast->property("text").toString(), QStringLiteral("first\nsecond"));
    QVERIFY(toast->property("visible").toBool());
    QCOMPARE(changed.count(), 2);

    // An empty text is dropped with and without appending: it sends no signal and does not clear
    // the shown text.
    manager()->displayToast(QString(), 3, true);
    manager()->displayToast(QString());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(manager()->toastText(), QStringLiteral("first\nsecond"));

    // Hiding ends only the visibility. The text remains, so toastText() alone does not tell
    // whether a toast is showing.
    manager()->hideToast();
    QVERIFY(!manager()->toastVisible());
    QVERIFY(!toast->property("visible").toBool());
    QCOMPARE(manager()->toastText(), QStringLiteral("first\nsecond"));
    QCOMPARE(changed.count(), 3);
}

void TestGuiDialogs::toastTimeout()
{
    // Set before the toast is displayed so that its 2 seconds shrink to about 2 ms; cleanup() sets
    // the factor back to 1.
    TimerScale::setFactor(0.001);
    QSignalSpy changed(manager(), &GuiManager::toastChanged);
    manager()->displayToast(QStringLiteral("brief"), 2);
    QTRY_VERIFY(!manager()->toastVisible());
    // One signal for showing the toast and one for its timeout.
    QCOMPARE(changed.count(), 2);
    QCOMPARE(manager()->toastText(), QStringLiteral("brief"));
    // The environment's toasts reach the manager.
    m_fixture->environment()->GuiEnvironment::displayToast(QStringLiteral("from the core"), 4);
    // The class-qualified call above bypasses virtual dispatch, so GuiEnvironment's own
    // displayToast() runs even where a derived class overrides it.
    QCOMPARE(manager()->toastText(), QStringLiteral("from the core"));
    // The small factor is still in force, so the expected interval goes through the same scaling.
    QCOMPARE(manager()->toastTimer()->interval(), TimerScale::scaled(4000));
}

void TestGuiDialogs::colorDark_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<bool>("dark");
    // The two greys mark the limit: 127 is the last dark one, 128 the first that is not. A plain
    // average is not the measure, as #10ff10 averages about 96 and is still not dark.
    QTest::newRow("grey 127") << QStringLiteral("#7f7f7f") << true;
    QTest::newRow("grey 128") << QStringLiteral("#808080") << false;
    QTest::newRow("one bright component") << QStringLiteral("#10ff10") << false;
    QTest::newRow("named black") << QStringLiteral("black") << true;
    QTest::newRow("named white") << QStringLiteral("white") << false;
}

void TestGuiDialogs::colorDark()
{
    QFETCH(QString, color);
    QFETCH(bool, dark);
    QCOMPARE(manager()->isColorDark(color), dark);
}

void TestGuiDialogs::checkCupMessage()
{
    QSignalSpy shown(manager(), &GuiManager::showMessageChanged);
    QSignalSpy text(manager(), &GuiManager::showMessageTextChanged);
    manager()->displayCheckCupMessage();
    QCOMPARE(manager()->showMessageText(), QStringLiteral("Please check if the cup is present and remove it!"));
    QVERIFY(manager()->showMessage());
    // Repeating the call while the message is shown changes neither the flag nor the text, so both
    // counts stay at 1.
    manager()->displayCheckCupMessage();
    QCOMPARE(shown.count(), 1);
    QCOMPARE(text.count(), 1);
    manager()->setShowMessage(false);
    QCOMPARE(shown.count(), 2);
}

// The restart toast is appended to a shown one; outside the technician menu there is no later check.
void TestGuiDialogs::webuiRestart()
{
    manager()->displayToast(QStringLiteral("Saved"), 3);
    manager()->onWebuiRestartRequired();
    QCOMPARE(manager()->toastText(), QStringLiteral("Saved\nRestarting Web UI ..."));
    // The appended toast brings its own 5 seconds, which replace the 3 of the one already shown.
    QCOMPARE(manager()->toastTimer()->interval(), 5000);
}

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included below, after the
// class; without it the meta-object code is missing and linking fails.
ZT_GUI_TEST_MAIN(TestGuiDialogs)
#include "tst_guidialogs.moc"
