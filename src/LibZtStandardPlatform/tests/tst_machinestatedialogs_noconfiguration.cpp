/*
 * Starts the root window once without a configuration and checks what the machine-state dialogs do
 * then. Each case raises a dialog, through a GuiManager flag or the dialog's own show function,
 * lets the events run, and reads the result back through the item helper. All cases share one
 * window, so the cleanup after each case, or each data row, has to put the dialogs back before the
 * next one starts.
 */
#include "MachineStateDialogItems.h"
#include "RootWindowFixture.h"

#include "guimodule/GuiManager.h"

#include <QQuickItem>
#include <QTest>

#include <memory>

// The machine-state dialogs of a program without a configuration: the gauges' built-in maximum, no heating
// dialog, and the dialogs that show their content only with a configuration.
class TestMachineStateDialogsNoConfiguration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void heatingFallback();
    void contentOnlyWithConfiguration_data();
    void contentOnlyWithConfiguration();
    void failureSimulatorWithoutFailures();

private:
    std::unique_ptr<RootWindowFixture> m_root;
    // Built on the fixture in m_root, so it is declared after it and destroyed before it.
    std::unique_ptr<MachineStateDialogItems> m_items;
};

void TestMachineStateDialogsNoConfiguration::initTestCase()
{
    RootWindowOptions options;
    options.configuration = false;
    m_root = std::make_unique<RootWindowFixture>(options);
    // A failed start returns here with m_items still null; Qt Test then skips the cases but still
    // runs cleanupTestCase, where resetting a null pointer does nothing.
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    m_items = std::make_unique<MachineStateDialogItems>(*m_root);
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestMachineStateDialogsNoConfiguration::cleanupTestCase()
{
    m_items.reset();
    m_root.reset();
}

void TestMachineStateDialogsNoConfiguration::cleanup()
{
    m_items->clearFlags();
    // The failure dialog is opened by its own show function, not by a manager flag, so it is
    // closed separately, even after cases that never opened it.
    RootWindowFixture::call(m_items->dialog(QStringLiteral("failuresDialog")), "close");
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

// Without a configuration the heating flag shows neither heating dialog; the one-boiler gauge runs from 0 to
// the hardware's 105 degrees, the two-boiler gauges stand at 1 of 105.
void TestMachineStateDialogsNoConfiguration::heatingFallback()
{
    m_root->guiManager()->setHeatingDialogVisible(true);
    // Without this the checks below could pass merely because the flag had not taken effect yet.
    RootWindowFixture::processEvents();
    QVERIFY(!m_items->shown(QStringLiteral("heatingDialog")));
    QVERIFY(!m_items->shown(QStringLiteral("heatingDialog2Boiler")));

    QObject *gauge = m_items->inside(QStringLiteral("heatingDialog"), QStringLiteral("heatingGauge"));
    QVERIFY(gauge);
    QCOMPARE(gauge->property("min").toDouble(), 0.0);
    QCOMPARE(gauge->property("max").toDouble(), 105.0);
    QCOMPARE(gauge->property("value").toDouble(), 0.0);
    for (QString const &name : { QStringLiteral("espressoGauge"), QStringLiteral("instantGauge") }) {
        QObject *boiler = m_items->inside(QStringLiteral("heatingDialog2Boiler"), name);
        QVERIFY2(boiler, qPrintable(name));
        QCOMPARE(boiler->property("max").toDouble(), 105.0);
        QCOMPARE(boiler->property("value").toDouble(), 1.0);
    }
}

void TestMachineStateDialogsNoConfiguration::contentOnlyWithConfiguration_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("content");

    // A new row also needs its own branch in the test: any dialog name not matched there raises
    // the brewer initialisation flag.
    QTest::newRow("energy saving") << "energySavingDialog"
                                   << "energySavingTitle";
    QTest::newRow("checking water") << "checkingWaterDialog"
                                    << "checkingWaterText";
    QTest::newRow("brewer initialisation") << "brewerOnInitDialog"
                                           << "countdownText";
}

void TestMachineStateDialogsNoConfiguration::contentOnlyWithConfiguration()
{
    QFETCH(QString, dialog);
    QFETCH(QString, content);

    GuiManager *manager = m_root->guiManager();
    if (dialog == QLatin1String("energySavingDialog"))
        manager->setEnergySavingDialogVisible(true);
    else if (dialog == QLatin1String("checkingWaterDialog"))
        manager->setCheckingWaterDialogVisible(true);
    else
        manager->setBrewerInitDialogVisible(true);
    RootWindowFixture::processEvents();
    // Checked first, so that the missing content cannot be explained by a dialog that never
    // opened.
    QVERIFY(m_items->shown(dialog));
    QVERIFY(!m_items->inside(dialog, content));
}

void TestMachineStateDialogsNoConfiguration::failureSimulatorWithoutFailures()
{
    QQuickItem *dialog = m_items->dialog(QStringLiteral("failuresDialog"));
    RootWindowFixture::call(dialog, "show");
    RootWindowFixture::processEvents();
    QVERIFY(m_items->shown(QStringLiteral("failuresDialog")));
    QObject *list = m_items->inside(QStringLiteral("failuresDialog"), QStringLiteral("failureList"));
    // The list itself must exist; only its entries are absent.
    QVERIFY(list);
    QCOMPARE(list->property("count").toInt(), 0);
}

// The moc include below is needed because the Q_OBJECT class is declared in this source file.
ZT_ROOT_WINDOW_TEST_MAIN(TestMachineStateDialogsNoConfiguration)
#include "tst_machinestatedialogs_noconfiguration.moc"
