/*
 * Exercises a store of environment variables: loading pairs from a file, saving them back,
 * exclusive groups, conditional visibility and the log listing. A case either writes a file into a
 * temporary folder and loads it through the global EnvVarStore::instance(), or fills a local store
 * with throwaway TST_ variables. The global store, the EnvVars members and the process environment
 * outlive a single test, so init() resets several of them beforehand and tests unset the extra
 * names their files bring in. Log output is compared word for word through a catcher that lives as
 * long as the test needs it.
 */
#include "LogLineCatcher.h"
#include "envvar/EnvVarBool.h"
#include "envvar/EnvVarInt.h"
#include "envvar/EnvVarStore.h"
#include "envvar/EnvVarString.h"
#include "envvar/EnvVars.h"
#include "envvar/LauncherEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

using namespace zttools::envvar;
using ValueType = EnvVar::ValueType;

namespace {

// Lines of the global log written while it lives.
class LogLines : public LogLineCatcher
{
public:
    // Keeps the order of the caught lines, so a caller can compare the whole list and thereby also
    // prove that nothing else was logged at that level.
    QStringList messages(LogLevel::Level level) const
    {
        QStringList result;
        for (Line const &line : lines) {
            if (line.level == level)
                result.append(line.message);
        }
        return result;
    }
};

// A file that cannot be opened gives an empty array, just like an empty file; comparing with
// non-empty expected content fails in both cases.
QByteArray readAll(QString const &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncating matters because several tests reuse the name "environment" in one folder. The size
// comparison catches a short or failed write, and the QFile destructor flushes and closes before
// the caller loads the file.
bool writeAll(QString const &path, QByteArray const &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

// Resets both places that hold a run-time value: the variable object and the process environment.
// Clearing just one would leave the other for the next test. Build-time values are not touched, so
// PLATFORM_DESKTOP reads as on again afterwards.
void clearEnv(std::initializer_list<EnvVar *> envVars)
{
    for (EnvVar *envVar : envVars) {
        envVar->setStringValueOpt(ValueType::Env, {});
        qunsetenv(envVar->name().toLatin1().constData());
    }
}

// Expected messages begin with the full signature of load(), so renaming the method, its namespace
// or its parameter type breaks the exact comparisons below.
QString const kLoad = QStringLiteral("bool zttools::envvar::EnvVarStore::load(const QString&) ");

} // namespace

// Qt Test runs the slots in declaration order and calls init() before each test and each data row.
// Changes to the global store can carry over: the exclusive group made on it by
// exclusiveGroupAppliedInNameOrder() is not undone there.
class TestEnvVarStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void loadMissingFile();
    void loadUnreadableFile();
    void loadAppliesPairs();
    void loadRefusesBadLines();
    void loadRefusesCodeChoosingNames_data();
    void loadRefusesCodeChoosingNames();
    void loadKeepsUnmentionedValues();
    void loadedEnvironmentWinsOverBuild();
    void saveWritesEnvironmentValuesOnly();
    void saveFailures();
    void exclusiveGroupAppliedInNameOrder();
    void exclusiveGroupDeclaredWithTwoEnabled();
    void visibilityFollowsCondition();
    void findAndThrow();
    void duplicateNameRefused();
    void removeUnregistered();
    void listingPadsNames();
    void listingOfCatalogueFollowsRegistrationOrder();

private:
    // One folder serves the whole run and is removed with the test object. Files of earlier tests
    // stay in it, which is why "missing" must remain a name that no test creates.
    QTemporaryDir m_dir;
};

void TestEnvVarStore::init()
{
    // A failure here makes Qt Test skip the body of the test that was about to run.
    QVERIFY(m_dir.isValid());
    clearEnv({ &EnvVars::PaymentSimulation, &EnvVars::CanBusSimulation, &EnvVars::ForceVcanInterface, &EnvVars::LabTest,
        &EnvVars::PlatformBoard, &EnvVars::PlatformDesktop, &EnvVars::CanBusInterfacePath });
    // A pre-save hook that agrees to the save and gives no message; saveFailures() shows what
    // refusing hooks do.
    EnvVarStore::instance()->m_preSaveFunction = [] { return SaveResult { true, {} }; };
}

void TestEnvVarStore::loadMissingFile()
{
    LogLines log;
    QString const path = m_dir.filePath(QStringLiteral("missing"));
    QVERIFY(!EnvVarStore::instance()->load(path));
    // The whole Info list is compared, so the "Loading environment" line of a normal load must not
    // appear as well.
    QCOMPARE(log.messages(LogLevel::Info),
        QStringList {
            kLoad + QStringLiteral("Environment file \"%1\" does not exist, using default environment ").arg(path) });
}

void TestEnvVarStore::loadUnreadableFile()
{
    // A folder exists but cannot be read as a file.
    LogLines log;
    QString const path = m_dir.filePath(QStringLiteral("folder"));
    QVERIFY(QDir().mkpath(path));
    QVERIFY(!EnvVarStore::instance()->load(path));
    // Looks for this one warning without ruling out others beside it.
    QVERIFY(log.messages(LogLevel::Warning).contains(kLoad + QStringLiteral("Failed parsing file \"%1\" ").arg(path)));
}

void TestEnvVarStore::loadAppliesPairs()
{
    LogLines log;
    QString const path = m_dir.filePath(QStringLiteral("environment"));
    // Covers the accepted line shapes: a comment, a blank line, a CRLF ending, spaces around a
    // pair, a second equals sign and a bare name. "TST_UNKNOWN_PAIR=a=b" is split at the first
    // equals sign, giving the value "a=b".
    QVERIFY(writeAll(path,
        "# launcher settings\n"
        "\n"
        "PAYMENT_SIMULATION=1\r\n"
        "  CANBUS_INTERFACE_PATH=can0  \n"
        "TST_UNKNOWN_PAIR=a=b\n"
        "LAB_TEST\n"));
    QVERIFY(EnvVarStore::instance()->load(path));

    QCOMPARE(log.messages(LogLevel::Info),
        QStringList { kLoad + QStringLiteral("Loading environment from file \"%1\" ").arg(path) });
    // The same pair is checked as process environment, as stored text and as typed value. With the
    // carriage return left on, the first would be "1\r".
    QCOMPARE(qgetenv("PAYMENT_SIMULATION"), QByteArray("1"));
    QCOMPARE(EnvVars::PaymentSimulation.stringValueOpt(ValueType::Env), optional<QString>(QStringLiteral("1")));
    QVERIFY(EnvVars::PaymentSimulation());
    QCOMPARE(EnvVars::CanBusInterfacePath(), QStringLiteral("can0"));
    // The line holds only the name, without an equals sign, and must leave the boolean switched
    // on.
    QVERIFY(EnvVars::LabTest());
    // A name that no variable bears only reaches the process environment.
    QCOMPARE(qgetenv("TST_UNKNOWN_PAIR"), QByteArray("a=b"));
    QVERIFY(!EnvVarStore::instance()->findEnvVar(QStringLiteral("TST_UNKNOWN_PAIR")));
    QVERIFY(log.messages(LogLevel::Warning).isEmpty());
    // init() does not know this name, so it has to be dropped here.
    qunsetenv("TST_UNKNOWN_PAIR");
}

void TestEnvVarStore::loadRefusesBadLines()
{
    // Constructing a variable also registers it with the global store, as duplicateNameRefused()
    // shows, so load() on instance() can find these two by name.
    EnvVarInt count("TST_COUNT", "test", Category::Test, Flags(), nullptr);
    EnvVarString text("TST_TEXT", "test", Category::Test, Flags(), nullptr);
    // Values set beforehand make a refused line visible: 5 and "kept" must survive the load.
    count.set(5);
    text.set(QStringLiteral("kept"));
    LogLines log;
    QString const path = m_dir.filePath(QStringLiteral("environment"));
    // Three lines are bad in different ways: text that is no integer, a carriage return inside a
    // value, and a loader variable. The two good ones must still get through.
    QVERIFY(writeAll(path,
        "TST_COUNT=4x\n"
        "TST_TEXT=one\rtwo\n"
        "LD_PRELOAD=/tmp/evil.so\n"
        "PAYMENT_SIMULATION=1\n"
        "ZZZ_LAST=yes\n"));
    // Precondition: if the test were started with LD_PRELOAD set, the same check after the load
    // would prove nothing.
    QVERIFY(!qEnvironmentVariableIsSet("LD_PRELOAD"));
    QVERIFY(EnvVarStore::instance()->load(path));

    // Each refused line is logged and skipped; the lines after it still apply.
    QCOMPARE(count(), 5);
    QCOMPARE(text(), QStringLiteral("kept"));
    QVERIFY(!qEnvironmentVariableIsSet("TST_TEXT"));
    QVERIFY(!qEnvironmentVariableIsSet("LD_PRELOAD"));
    QVERIFY(EnvVars::PaymentSimulation());
    QCOMPARE(qgetenv("ZZZ_LAST"), QByteArray("yes"));
    // A failed conversion stops only the typed variable: the process environment receives "4x"
    // while count stays at 5.
    QCOMPARE(qgetenv("TST_COUNT"), QByteArray("4x"));

    QStringList const warnings = log.messages(LogLevel::Warning);
    // Warnings come in name order, not file order: the file has TST_COUNT, TST_TEXT, LD_PRELOAD,
    // but the log has LD_PRELOAD, TST_COUNT, TST_TEXT. In that order ZZZ_LAST follows all refused
    // names, so its arrival proves that the load went on to the end.
    QCOMPARE(warnings.size(), 3);
    QVERIFY(warnings.at(0).contains(QLatin1String("LD_PRELOAD")));
    QVERIFY(warnings.at(1).contains(QLatin1String("Invalid value 4x for variable TST_COUNT")));
    QVERIFY(warnings.at(2).contains(QLatin1String("TST_TEXT")));
    qunsetenv("ZZZ_LAST");
    qunsetenv("TST_COUNT");
}

void TestEnvVarStore::loadRefusesCodeChoosingNames_data()
{
    QTest::addColumn<QString>("name");
    // These names are spelled out so that they stay covered even if refusedProcessVariableNames()
    // stops returning them.
    for (char const *name : { "LD_PRELOAD", "LD_LIBRARY_PATH", "LD_AUDIT" })
        QTest::newRow(name) << QString::fromLatin1(name);
    for (QString const &name : refusedProcessVariableNames())
        QTest::newRow(qPrintable(name)) << name;
}

// The names that choose which code the process and its children load stay as they were; one Warning names
// the variable, never its value; the other lines still apply.
void TestEnvVarStore::loadRefusesCodeChoosingNames()
{
    QFETCH(QString, name);
    QByteArray const key = name.toLatin1();
    // qgetenv() returns an empty array both for an unset and for an empty variable, so whether it
    // was set is recorded separately. The machine may well have LD_LIBRARY_PATH set, hence the
    // comparison with the earlier state.
    bool const wasSet = qEnvironmentVariableIsSet(key.constData());
    QByteArray const before = qgetenv(key.constData());
    QString const path = m_dir.filePath(QStringLiteral("environment"));
    QVERIFY(writeAll(path, key + "=/tmp/secret-value\nZZZ_AFTER=yes\n"));
    LogLines log;
    QVERIFY(EnvVarStore::instance()->load(path));
    QCOMPARE(qEnvironmentVariableIsSet(key.constData()), wasSet);
    QCOMPARE(qgetenv(key.constData()), before);
    QCOMPARE(qgetenv("ZZZ_AFTER"), QByteArray("yes"));
    QCOMPARE(log.messages(LogLevel::Warning),
        QStringList { kLoad + QStringLiteral(": Refusing to put loader variable into the process environment: \"")
            + name + QStringLiteral("\" ") });
    qunsetenv("ZZZ_AFTER");
}

void TestEnvVarStore::loadKeepsUnmentionedValues()
{
    // The file written below does not mention this variable, so the load must leave it on.
    EnvVars::LabTest.set(true);
    QString const path = m_dir.filePath(QStringLiteral("environment"));
    QVERIFY(writeAll(path, "PAYMENT_SIMULATION=0\n"));
    QVERIFY(EnvVarStore::instance()->load(path));
    QVERIFY(EnvVars::LabTest());
    // Zero is stored as an explicit value, which differs from having no value at all.
    QCOMPARE(EnvVars::PaymentSimulation.stringValueOpt(ValueType::Env), optional<QString>(QStringLiteral("0")));
}

void TestEnvVarStore::loadedEnvironmentWinsOverBuild()
{
    // With the environment values cleared by init(), these two read what the build defines.
    QVERIFY(!EnvVars::PlatformBoard());
    QVERIFY(EnvVars::PlatformDesktop());
    QString const path = m_dir.filePath(QStringLiteral("environment"));
    QVERIFY(writeAll(path, "PLATFORM_BOARD=1\nPLATFORM_DESKTOP=0\n"));
    QVERIFY(EnvVarStore::instance()->load(path));
    QVERIFY(EnvVars::PlatformBoard());
    QVERIFY(!EnvVars::PlatformDesktop());
    // Loading changes only the environment value. The define stays "1" although the variable now
    // reads as off, so it applies again once the environment value is cleared.
    QCOMPARE(EnvVars::PlatformDesktop.stringValueOpt(ValueType::Define), optional<QString>(QStringLiteral("1")));
}

void TestEnvVarStore::saveWritesEnvironmentValuesOnly()
{
    EnvVarStore store;
    // This variable and TST_UNSET_INT have only a build-time value and are never set, so neither
    // may appear in the saved file.
    EnvVarBool builtOn("TST_BUILT_ON", "test", Category::Test, Flags(), "1");
    EnvVarBool switchedOff("TST_SWITCHED_OFF", "test", Category::Test, Flags(), nullptr);
    EnvVarString text("TST_A_TEXT", "test", Category::Test, Flags(), nullptr);
    EnvVarInt unset("TST_UNSET_INT", "test", Category::Test, Flags(), "3");
    // The list type is written out because pointers to different variable classes would not deduce
    // to one common type.
    for (EnvVar *envVar : std::initializer_list<EnvVar *> { &builtOn, &switchedOff, &text, &unset })
        store.addEnvVar(envVar);
    switchedOff.set(false);
    // The equals sign and the accented letter check that a value survives both the splitting of
    // lines and the UTF-8 encoding.
    text.set(QStringLiteral("x=y é"));

    QString const path = m_dir.filePath(QStringLiteral("saved"));
    SaveResult const first = store.save(path);
    QVERIFY(first.success);
    QVERIFY(!first.errorMessage);
    QByteArray const content = readAll(path);
    // Lines are sorted by name, although TST_SWITCHED_OFF was added first. A variable that was
    // switched off is written as 0, not left out.
    QCOMPARE(content, QByteArray("TST_A_TEXT=x=y \xc3\xa9\nTST_SWITCHED_OFF=0\n"));

    // Saving over an existing file must replace it; appending would double the content.
    QVERIFY(store.save(path).success);
    QCOMPARE(readAll(path), content);

    // What is saved loads back to the same values.
    text.set(QStringLiteral("other"));
    // Both values are changed first, so that only the load can bring the saved ones back.
    switchedOff.set(true);
    QVERIFY(store.load(path));
    QCOMPARE(text(), QStringLiteral("x=y é"));
    QVERIFY(!switchedOff());
    // load() also copied the pairs into the process environment, where they would outlast this
    // test.
    qunsetenv("TST_A_TEXT");
    qunsetenv("TST_SWITCHED_OFF");
}

void TestEnvVarStore::saveFailures()
{
    EnvVarStore store;
    EnvVarBool flag("TST_SAVE_FLAG", "test", Category::Test, Flags(), nullptr);
    store.addEnvVar(&flag);
    flag.set(true);

    // The parent folders do not exist and save() does not create them, so it reports a file access
    // error.
    SaveResult const unwritable = store.save(m_dir.filePath(QStringLiteral("no/such/folder/environment")));
    QVERIFY(!unwritable.success);
    QCOMPARE(unwritable.errorMessage, optional<QString>(QStringLiteral("File access error")));

    QString const path = m_dir.filePath(QStringLiteral("kept"));
    // An existing file with known content shows later that a refused save never touched it.
    QVERIFY(writeAll(path, "OLD=1\n"));
    // The hook can veto a save, and its message reaches the caller unchanged.
    store.m_preSaveFunction = [] { return SaveResult { false, QStringLiteral("Enable a payment simulation") }; };
    SaveResult const refused = store.save(path);
    QVERIFY(!refused.success);
    QCOMPARE(refused.errorMessage, optional<QString>(QStringLiteral("Enable a payment simulation")));
    // A refusal without a message must stop the save just the same.
    store.m_preSaveFunction = [] { return SaveResult { false, {} }; };
    QVERIFY(!store.save(path).success);
    QCOMPARE(readAll(path), QByteArray("OLD=1\n"));
    QVERIFY(flag());
}

void TestEnvVarStore::exclusiveGroupAppliedInNameOrder()
{
    EnvVarStore *store = EnvVarStore::instance();
    store->makeExclusive({ &EnvVars::CanBusSimulation, &EnvVars::ForceVcanInterface });
    QString const path = m_dir.filePath(QStringLiteral("environment"));
    // Both members are switched on, and the one applied last wins. By name CANBUS_SIMULATION comes
    // first and FORCE_VCAN_IFACE then turns it off; in file order the result would be the
    // opposite.
    QVERIFY(writeAll(path, "FORCE_VCAN_IFACE=1\nCANBUS_SIMULATION=1\n"));
    QVERIFY(store->load(path));
    QVERIFY(EnvVars::ForceVcanInterface());
    QVERIFY(!EnvVars::CanBusSimulation());
    // The losing member gets an explicit "0" instead of losing its value.
    QCOMPARE(EnvVars::CanBusSimulation.stringValueOpt(ValueType::Env), optional<QString>(QStringLiteral("0")));

    // The rule also holds for a direct set(), not just while loading.
    EnvVars::CanBusSimulation.set(true);
    QVERIFY(!EnvVars::ForceVcanInterface());
    // Switching a member off leaves the others alone.
    EnvVars::CanBusSimulation.set(false);
    QVERIFY(!EnvVars::ForceVcanInterface());
    QVERIFY(!EnvVars::CanBusSimulation());
}

void TestEnvVarStore::exclusiveGroupDeclaredWithTwoEnabled()
{
    EnvVarStore store;
    EnvVarBool a("TST_EXCL_A", "test", Category::Test, Flags(), nullptr);
    EnvVarBool b("TST_EXCL_B", "test", Category::Test, Flags(), nullptr);
    EnvVarBool c("TST_EXCL_C", "test", Category::Test, Flags(), nullptr);
    EnvVarBool d("TST_EXCL_D", "test", Category::Test, Flags(), nullptr);
    // Two members are already on when the group is declared. makeExclusive() then logs an error
    // and leaves both on instead of choosing one.
    a.set(true);
    b.set(true);
    LogLines log;
    store.makeExclusive({ &a, &b, &c });
    QCOMPARE(log.messages(LogLevel::Error),
        QStringList { QStringLiteral("Request to make a set exlusive, but the following variables are enabled "
                                     "simultaneously: \"TST_EXCL_A TST_EXCL_B\" ") });
    QVERIFY(a());
    QVERIFY(b());

    // A member of two groups switches off the members of both.
    store.makeExclusive({ &c, &d });
    // The groups are now {a, b, c} and {c, d}. Before c is switched on, a, b and d are on, so the
    // single set() below has to turn off three variables across both groups.
    d.set(true);
    c.set(true);
    QVERIFY(!a());
    QVERIFY(!b());
    QVERIFY(!d());
    QVERIFY(c());
    // Switching writes the environment value and leaves the build-time one absent.
    QVERIFY(!c.stringValueOpt(ValueType::Define));
    QCOMPARE(a.stringValueOpt(ValueType::Env), optional<QString>(QStringLiteral("0")));
}

void TestEnvVarStore::visibilityFollowsCondition()
{
    EnvVarStore store;
    EnvVarBool condition("TST_CONDITION", "test", Category::Test, Flags(), nullptr);
    // Held by pointer so that it can be destroyed before its condition.
    auto follower = std::make_unique<EnvVarString>(
        "TST_FOLLOWER", "test", Category::Test, Flag::Visible | Flag::Editable, nullptr);
    store.setVisibleIf(follower.get(), &condition);
    // The rule applies as soon as it is declared: the condition is off, so Visible goes and
    // Editable stays.
    QCOMPARE(follower->flags(), Flags(Flag::Editable));
    condition.set(true);
    QCOMPARE(follower->flags(), Flag::Visible | Flag::Editable);
    condition.set(false);
    QCOMPARE(follower->flags(), Flags(Flag::Editable));
    // The rule outlives neither of its variables.
    follower.reset();
    // Nothing is asserted afterwards; the point is that this change must not reach the destroyed
    // follower.
    condition.set(true);
}

void TestEnvVarStore::findAndThrow()
{
    EnvVarStore *store = EnvVarStore::instance();
    // A given type has to match as well as the name; without a type the name alone decides, and
    // letter case counts.
    QVERIFY(!store->findEnvVar(QStringLiteral("LAB_TEST"), Type::String));
    QCOMPARE(store->findEnvVar(QStringLiteral("LAB_TEST"), Type::Boolean), &EnvVars::LabTest);
    QCOMPARE(store->findEnvVar(QStringLiteral("LAB_TEST")), &EnvVars::LabTest);
    QVERIFY(!store->findEnvVar(QStringLiteral("lab_test")));
    try {
        store->throwNotFound(QStringLiteral("TST_NOT_THERE"), Type::Integer);
        // QFAIL records the failure and returns, so a missing exception cannot pass unnoticed.
        QFAIL("not thrown");
    } catch (std::invalid_argument const &error) {
        QCOMPARE(QString::fromUtf8(error.what()),
            QStringLiteral("Env var with name TST_NOT_THERE and type Integer was not found in the store"));
    }
}

void TestEnvVarStore::duplicateNameRefused()
{
    EnvVarStore *store = EnvVarStore::instance();
    QVector<EnvVar *> const before = store->envVars();
    try {
        // The registered LAB_TEST is a boolean and this one an integer, yet the equal name is
        // enough for a refusal. The constructor throws, and the message gives the type of the
        // newcomer.
        EnvVarInt duplicate("LAB_TEST", "test", Category::Test, Flags(), nullptr);
        QFAIL("not thrown");
    } catch (std::invalid_argument const &error) {
        QCOMPARE(QString::fromUtf8(error.what()),
            QStringLiteral("Env var with name LAB_TEST and type Integer was already added to the store"));
    }
    QCOMPARE(store->envVars(), before);
    QCOMPARE(store->findEnvVar(QStringLiteral("LAB_TEST")), &EnvVars::LabTest);

    try {
        // A name with a line break cannot be written as one line of a file. The message shows the
        // break as a backslash and an n, which keeps it on one line.
        EnvVarBool broken("TST_BROKEN\nNAME", "test", Category::Test, Flags(), nullptr);
        QFAIL("not thrown");
    } catch (std::invalid_argument const &error) {
        QVERIFY(QString::fromUtf8(error.what()).contains(QLatin1String("TST_BROKEN\\nNAME")));
    }
    QCOMPARE(store->envVars(), before);
}

void TestEnvVarStore::removeUnregistered()
{
    EnvVarStore store;
    EnvVarBool registered("TST_REGISTERED", "test", Category::Test, Flags(), nullptr);
    store.addEnvVar(&registered);
    QList<EnvVar *> removed;
    connect(&store, &EnvVarStore::unregisterEnvVar, this, [&removed](EnvVar *envVar) { removed.append(envVar); });
    // LAB_TEST was never added to this local store. The signal is emitted all the same, and the
    // store's own list stays as it was.
    store.removeEnvVar(&EnvVars::LabTest);
    QCOMPARE(removed, QList<EnvVar *> { &EnvVars::LabTest });
    QCOMPARE(store.envVars(), QVector<EnvVar *> { &registered });
    store.removeEnvVar(&registered);
    QVERIFY(store.envVars().isEmpty());
}

void TestEnvVarStore::listingPadsNames()
{
    EnvVarStore store;
    // This name has 28 characters but no value, so it is neither listed nor counted for the column
    // width. The width comes from PLATFORM_DESKTOP with 16, and LAB_TEST is padded by 8 spaces.
    EnvVarString unset("TST_UNSET_BUT_VERY_LONG_NAME", "test", Category::Test, Flags(), nullptr);
    store.addEnvVar(&EnvVars::LabTest);
    store.addEnvVar(&unset);
    store.addEnvVar(&EnvVars::PlatformDesktop);
    EnvVars::LabTest.set(true);
    LogLines log;
    store.printEnabledEnvVars();
    QCOMPARE(log.messages(LogLevel::Info),
        (QStringList {
            QStringLiteral("     LAB_TEST         (set from env)    : 1 "),
            QStringLiteral("     PLATFORM_DESKTOP (set from defines): 1 "),
        }));
}

void TestEnvVarStore::listingOfCatalogueFollowsRegistrationOrder()
{
    EnvVars::PaymentSimulationExeModel.set(QStringLiteral("MIZIP"));
    // A variable set to off still has a value and is therefore listed: the listing selects by
    // being set, not by being true.
    EnvVars::LabTest.set(false);
    LogLines log;
    EnvVarStore::instance()->printEnabledEnvVars();
    QStringList firstWords;
    // simplified() strips the indentation and collapses the padding, so the first section is the
    // bare name.
    for (QString const &message : log.messages(LogLevel::Info))
        firstWords.append(message.simplified().section(QLatin1Char(' '), 0, 0));
    // EXE_MODEL was set first in this test but comes last, so the time of setting plays no part.
    // The other names depend on the values the catalogue has in this build.
    QCOMPARE(firstWords,
        (QStringList { "PLATFORM_DESKTOP", "OS_LINUX", "ENCRYPTED_CONFIG", "ENCRYPTED_MACHINE", "MODEL_NEW_FENZO",
            "LAB_TEST", "EXE_MODEL" }));
    // Width of the longest listed name: "ENCRYPTED_MACHINE".
    QVERIFY(log.messages(LogLevel::Info).contains(QStringLiteral("     EXE_MODEL         (set from env)    : MIZIP ")));
    // init() does not reset this variable, so it is cleared here.
    EnvVars::PaymentSimulationExeModel.setStringValueOpt(ValueType::Env, {});
}

QTEST_GUILESS_MAIN(TestEnvVarStore)
#include "tst_envvarstore.moc"
