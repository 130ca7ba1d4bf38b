/*
 * Checks the values and change signals that QML sees on the GUI settings, the payment status
 * objects, GuiModule and GuiLayout. TestGuiSettings_ is the test, while TestGuiSettings is the
 * settings object it examines. Most of the QML checks publish an object in the root context of a
 * new engine, read or write it with evaluate(), and finally require that no warning was collected.
 * Objects are made anew in each function, except for the process-wide VSPProtocolProperties, whose
 * status has to be put back after use.
 */
#include "TestGuiSettings.h"

#include "GuiTestMain.h"
#include "QmlWarningCollector.h"
#include "guimodule/GuiLayout.h"
#include "guimodule/GuiModule.h"
#include "vsp/VSPProtocolProperties.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QSignalSpy>
#include <QTest>

// The GUI level of the settings chain as QML reads it, the remote-selection statuses and the small GUI objects.
class TestGuiSettings_ : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data() first and then runs the slot of the same name once
    // for each row, so the two names have to stay in step.
    void defaultsReadFromQml_data();
    void defaultsReadFromQml();
    void modelValuesReadFromQml();
    void capabilities();
    void hooks();
    void technicalStylePath();
    void setters_data();
    void setters();
    void qmlWrites();

    void statusTransitions_data();
    void statusTransitions();
    void statusTexts_data();
    void statusTexts();
    void singleton();

    void moduleAndLayout();
};

namespace {

// Evaluates an expression with the settings published as "guiSettings"; warnings collected by the caller.
QVariant evaluate(QQmlEngine &engine, QString const &expression)
{
    // Runs in the root context without a scope object, so only published names are visible. An
    // assignment works too and takes effect at once.
    QQmlExpression evaluation(engine.rootContext(), nullptr, expression);
    QVariant const value = evaluation.evaluate();
    // The error is returned as text, so a comparison with the expected value fails and prints the
    // cause.
    if (evaluation.hasError())
        return QStringLiteral("error: ") + evaluation.error().toString();
    return value;
}

} // namespace

void TestGuiSettings_::defaultsReadFromQml_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    // The name serves twice, as the tag of the row and as the property to read, so a failure names
    // the property.
    auto row
        = [](char const *name, QVariant const &value) { QTest::newRow(name) << QString::fromLatin1(name) << value; };
    row("showCategoriesByDefault", false);
    row("displayInfusionTime", false);
    row("categoriesHaveIcon", false);
    row("categoriesHaveType", false);
    row("hasCustomizationPreview", true);
    row("hasFanDurationAfterErogation", false);
    row("hasBoilerLowTempFailureThreshold", true);
    row("hasGrinderRegulationSettings", true);
    row("hasPaymentProtocolSelection", true);
    row("hasBeverageStopFeatureByDefault", false);
    row("testMachineInputColumns", 3);
    row("draggableStatusBarQmlFile", QStringLiteral("qrc:/qml/DraggableStatusBar.qml"));
    row("serviceMenuQmlFile", QStringLiteral("qrc:/qml/Technical/ServiceMenuRegular.qml"));
    row("mainQmlFile", QStringLiteral("qrc:/qml/main.qml"));
    row("historyLogOnlyMenuPages", false);
    row("hasDisableScreenSaverOption", true);
    row("hasDisplayInfusionTimeSetting", false);
    row("hasDirectSelection", false);
    row("isUpsellingSupported", false);
    row("hasWebPagesSupport", false);
    row("hasCustomBannerSupport", false);
    row("hasProductCategoryLogo", false);
    row("hasLoyaltySupport", false);
}

void TestGuiSettings_::defaultsReadFromQml()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    // Declared before the engine and so destroyed after it: the context refers to the settings but
    // does not own them.
    TestGuiSettings settings;
    QmlWarningCollector warnings;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("guiSettings"), &settings);
    // A misspelt property is no error in QML but undefined, which arrives as an invalid QVariant
    // and fails the comparison below.
    QVariant const read = evaluate(engine, QStringLiteral("guiSettings.") + property);
    QCOMPARE(read, value);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// The model's constructor changes members; QML sees its values.
void TestGuiSettings_::modelValuesReadFromQml()
{
    TestGuiSettings settings;
    // Plain member writes, with no setter and no signal. They have to come before QML reads the
    // values, because nothing would tell a binding about them later.
    settings.m_mainQmlFile = QStringLiteral("qrc:/qml/ModelMain.qml");
    settings.m_categoriesHaveIcon = true;
    settings.m_historyLogOnlyMenuPages = true;
    QmlWarningCollector warnings;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("guiSettings"), &settings);
    QCOMPARE(evaluate(engine, QStringLiteral("guiSettings.mainQmlFile")),
        QVariant(QStringLiteral("qrc:/qml/ModelMain.qml")));
    QCOMPARE(evaluate(engine, QStringLiteral("guiSettings.categoriesHaveIcon")), QVariant(true));
    QCOMPARE(evaluate(engine, QStringLiteral("guiSettings.historyLogOnlyMenuPages")), QVariant(true));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestGuiSettings_::capabilities()
{
    TestGuiSettings settings;
    // Listed in numeric order, so position i holds capability i + 1. The expected list below has
    // false at 4, 5, 6, 8 and 15; a new capability has to be added to both lists.
    QList<bool> const flags { settings.capability1(), settings.capability2(), settings.capability3(),
        settings.capability4(), settings.capability5(), settings.capability6(), settings.capability7(),
        settings.capability8(), settings.capability9(), settings.capability10(), settings.capability11(),
        settings.capability12(), settings.capability13(), settings.capability14(), settings.capability15(),
        settings.capability16(), settings.capability17() };
    QList<bool> const expected { true, true, true, false, false, false, true, false, true, true, true, true, true, true,
        false, true, true };
    QCOMPARE(flags, expected);
    // This capability follows a member, so a model can switch it off.
    settings.m_capability17 = false;
    QVERIFY(!settings.capability17());
}

void TestGuiSettings_::hooks()
{
    TestGuiSettings settings;
    QVERIFY(settings.hasDeletePlaylistsRemotelyCapabilities());
    QVERIFY(!settings.hasProductCategoryLogo());
    QVERIFY(!settings.hasLoyaltySupport());
    // With the default hooks the two setters have no effect: the getters still return false and no
    // signal is emitted, even after a load and a save. A model that keeps the flag is tried in
    // qmlWrites().
    QSignalSpy shown(&settings, &GuiSettings::showCategoriesByDefaultChanged);
    QSignalSpy infusion(&settings, &GuiSettings::displayInfusionTimeChanged);
    settings.setShowCategoriesByDefault(true);
    settings.setDisplayInfusionTime(true);
    settings.loadDisplaySettings();
    settings.saveDisplaySettings();
    QVERIFY(!settings.showCategoriesByDefault());
    QVERIFY(!settings.displayInfusionTime());
    QCOMPARE(shown.count(), 0);
    QCOMPARE(infusion.count(), 0);
}

void TestGuiSettings_::technicalStylePath()
{
    QTemporaryDir folder;
    QString const file = folder.filePath(QStringLiteral("model.json"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(R"({ "gui": { "technicalStylePath": "qrc:/qml/Technical/ModelStyle.qml" } })");
    // Closing writes out the buffered text; before that, a reader could find the file empty.
    out.close();
    // The path is read from the "gui" object of the file's content, which is handed over at
    // construction.
    TestGuiSettings settings(TestGuiSettings::readSettingsFile(file));
    QCOMPARE(settings.technicalStylePath(), QStringLiteral("qrc:/qml/Technical/ModelStyle.qml"));
}

void TestGuiSettings_::setters_data()
{
    QTest::addColumn<QString>("property");
    // Each name is also the stem of the change signal and a key of the setter map in setters(), so
    // a new row needs an entry there.
    QTest::newRow("hasDirectSelection") << QStringLiteral("hasDirectSelection");
    QTest::newRow("isUpsellingSupported") << QStringLiteral("isUpsellingSupported");
    QTest::newRow("hasWebPagesSupport") << QStringLiteral("hasWebPagesSupport");
    QTest::newRow("hasCustomBannerSupport") << QStringLiteral("hasCustomBannerSupport");
}

void TestGuiSettings_::setters()
{
    QFETCH(QString, property);
    TestGuiSettings settings;
    using Setter = void (GuiSettings::*)(bool);
    // A name missing here would make value() return a null member pointer, which must not be
    // called.
    QMap<QString, Setter> const setters { { QStringLiteral("hasDirectSelection"), &GuiSettings::setHasDirectSelection },
        { QStringLiteral("isUpsellingSupported"), &GuiSettings::setIsUpsellingSupported },
        { QStringLiteral("hasWebPagesSupport"), &GuiSettings::setHasWebPagesSupport },
        { QStringLiteral("hasCustomBannerSupport"), &GuiSettings::setHasCustomBannerSupport } };
    // SIGNAL() puts a "2" before the signature, and the spy expects the same from a string built
    // at run time, here for instance "2hasDirectSelectionChanged()". A signal that does not exist
    // leaves the spy invalid, which is checked next.
    QByteArray const signal = QByteArray("2") + property.toLatin1() + "Changed()";
    QSignalSpy changed(&settings, signal.constData());
    QVERIFY(changed.isValid());
    // The flag starts as false, so the first call changes nothing. Of the two calls with true only
    // the first one signals, and going back to false makes the count 2.
    Setter const set = setters.value(property);
    (settings.*set)(false);
    QCOMPARE(changed.count(), 0);
    (settings.*set)(true);
    (settings.*set)(true);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(settings.property(property.toLatin1().constData()), QVariant(true));
    (settings.*set)(false);
    QCOMPARE(changed.count(), 2);
}

// QML writes the two writable flags; a model with the default hooks ignores showCategoriesByDefault, a model
// that keeps it notifies.
void TestGuiSettings_::qmlWrites()
{
    TestGuiSettings settings;
    // The counterpart to the default settings: the same write from QML is kept and announced here.
    TestDisplayGuiSettings display;
    QmlWarningCollector warnings;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("guiSettings"), &settings);
    engine.rootContext()->setContextProperty(QStringLiteral("displaySettings"), &display);
    QSignalSpy upselling(&settings, &GuiSettings::isUpsellingSupportedChanged);
    QSignalSpy shown(&settings, &GuiSettings::showCategoriesByDefaultChanged);
    QSignalSpy displayShown(&display, &GuiSettings::showCategoriesByDefaultChanged);
    // The results of the four writes are dropped, so a write that failed shows up in the values
    // and counts checked afterwards.
    evaluate(engine, QStringLiteral("guiSettings.isUpsellingSupported = true"));
    evaluate(engine, QStringLiteral("guiSettings.hasWebPagesSupport = true"));
    evaluate(engine, QStringLiteral("guiSettings.showCategoriesByDefault = true"));
    evaluate(engine, QStringLiteral("displaySettings.showCategoriesByDefault = true"));
    QVERIFY(settings.isUpsellingSupported());
    QVERIFY(settings.hasWebPagesSupport());
    QCOMPARE(upselling.count(), 1);
    // The write is ignored without a warning or a signal, and QML reads the old value back.
    QCOMPARE(evaluate(engine, QStringLiteral("guiSettings.showCategoriesByDefault")), QVariant(false));
    QCOMPARE(shown.count(), 0);
    QCOMPARE(evaluate(engine, QStringLiteral("displaySettings.showCategoriesByDefault")), QVariant(true));
    QCOMPARE(displayShown.count(), 1);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

// Sequences of codes and the signals each step emits: s for statusChanged, a for activeChanged.
void TestGuiSettings_::statusTransitions_data()
{
    // One entry in "emitted" for each entry in "codes"; statusTransitions() indexes both with the
    // same counter, so the lengths have to match.
    QTest::addColumn<QList<int>>("codes");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<bool>("active");
    QTest::newRow("running") << QList<int> { 0 } << QStringList { "sa" } << true;
    // A new object already has code 1, so setting it again emits nothing.
    QTest::newRow("initial code again") << QList<int> { 1 } << QStringList { "" } << false;
    QTest::newRow("between stopped codes") << QList<int> { 2, 3 } << QStringList { "s", "s" } << false;
    QTest::newRow("repeated code") << QList<int> { 2, 2 } << QStringList { "s", "" } << false;
    QTest::newRow("running then stopped") << QList<int> { 0, 0, 4 } << QStringList { "sa", "", "sa" } << false;
    // From 1 to 7 the text stays "Not running", yet statusChanged comes, because codes are
    // compared and not texts. 7 to 0 starts and 0 to 9 stops, so both of these add activeChanged.
    QTest::newRow("unknown code") << QList<int> { 7, 0, 9 } << QStringList { "s", "sa", "sa" } << false;
}

void TestGuiSettings_::statusTransitions()
{
    QFETCH(QList<int>, codes);
    QFETCH(QStringList, emitted);
    QFETCH(bool, active);
    QRCodePSProperties properties;
    QCOMPARE(properties.status(), QStringLiteral("Not running"));
    QVERIFY(!properties.active());
    QString order;
    // Both signals append to one string, so "sa" also requires statusChanged to come before
    // activeChanged.
    connect(&properties, &_private::Properties::statusChanged, this, [&] { order += QLatin1Char('s'); });
    connect(&properties, &_private::Properties::activeChanged, this, [&] { order += QLatin1Char('a'); });
    for (int i = 0; i < codes.size(); ++i) {
        // Emptied for each step, so every code is judged by its own signals alone.
        order.clear();
        properties.setStatus(codes.at(i));
        QCOMPARE(order, emitted.at(i));
    }
    QCOMPARE(properties.active(), active);
    QCOMPARE(properties.status(), VSPProtocolProperties::statusString(codes.last()));
}

void TestGuiSettings_::statusTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Running";
    QTest::newRow("1") << 1 << "Not running";
    QTest::newRow("2") << 2 << "Not running: payment must be disabled";
    QTest::newRow("3") << 3 << "Not running: modem not connected";
    QTest::newRow("4") << 4 << "Not running: bluetooth is not available";
    QTest::newRow("5") << 5 << "Not running: serial is not available in technical menu";
    // Codes without a text of their own, negative ones included, read like code 1.
    QTest::newRow("7") << 7 << "Not running";
    QTest::newRow("-1") << -1 << "Not running";
}

void TestGuiSettings_::statusTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(VSPProtocolProperties::statusString(code), text);
}

// One process-wide object; QML reads the two statuses through it.
void TestGuiSettings_::singleton()
{
    VSPProtocolProperties *properties = VSPProtocolProperties::instance();
    QCOMPARE(VSPProtocolProperties::instance(), properties);
    QVERIFY(properties->qrcodePS() && properties->tivra());
    // The two objects have different types; the cast to their common base makes the pointers
    // comparable.
    QVERIFY(properties->qrcodePS() != static_cast<_private::Properties *>(properties->tivra()));
    QmlWarningCollector warnings;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("vsp"), properties);
    QCOMPARE(evaluate(engine, QStringLiteral("vsp.tivra.active")), QVariant(false));
    // Only one of the two is set to running; the other is read further down to show that they
    // share no state.
    properties->tivra()->setStatus(0);
    QCOMPARE(evaluate(engine, QStringLiteral("vsp.tivra.active + ' ' + vsp.tivra.status")),
        QVariant(QStringLiteral("true Running")));
    QCOMPARE(evaluate(engine, QStringLiteral("vsp.qrcodePS.status")), QVariant(QStringLiteral("Not running")));
    // The object lives as long as the process, so the initial code is restored for whoever uses it
    // next.
    properties->tivra()->setStatus(1);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestGuiSettings_::moduleAndLayout()
{
    GuiModule module;
    QSignalSpy visible(&module, &GuiModule::visibleChanged);
    // A new module is invisible, so this call changes nothing and must not signal.
    module.setVisible(false);
    QCOMPARE(visible.count(), 0);
    // The first write goes through the meta-object as QML would do it; the setter then repeats the
    // value, which leaves the count at 1.
    module.setProperty("visible", true);
    module.setVisible(true);
    QCOMPARE(visible.count(), 1);
    QVERIFY(module.visible());

    GuiLayout layout(&module, 2, 3);
    QCOMPARE(layout.parent(), &module);
    QSignalSpy rows(&layout, &GuiLayout::rowsChanged);
    QSignalSpy columns(&layout, &GuiLayout::columnsChanged);
    // The same numbers as given to the constructor, so neither spy may count anything.
    layout.setRows(2);
    layout.setColumns(3);
    QCOMPARE(rows.count() + columns.count(), 0);
    layout.setRows(4);
    layout.setProperty("columns", 5);
    QCOMPARE(rows.count(), 1);
    // The signal carries the new value as its argument: the first emission's first argument is 4,
    // not the former 2.
    QCOMPARE(rows.first().first().toInt(), 4);
    QCOMPARE(columns.count(), 1);
    QCOMPARE(columns.first().first().toInt(), 5);
    QCOMPARE(layout.rows(), 4);
    QCOMPARE(layout.columns(), 5);
}

ZT_GUI_TEST_MAIN(TestGuiSettings_)
#include "tst_guisettings.moc"
