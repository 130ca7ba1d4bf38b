#include "envvar/EnvVarBool.h"
#include "envvar/EnvVarInt.h"
#include "envvar/EnvVarStore.h"
#include "envvar/EnvVarString.h"
#include "envvar/EnvVars.h"

#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace zttools::envvar;
using ValueType = EnvVar::ValueType;

namespace {

// The message of the std::invalid_argument thrown by call, or a null string when nothing is thrown.
template <typename Call> QString invalidArgument(Call call)
{
    try {
        call();
    } catch (std::invalid_argument const &error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

// Sets a process-environment variable for the lifetime of the guard.
class ProcessEnv
{
public:
    ProcessEnv(char const *name, QByteArray const &value)
        : m_name(name)
    {
        qputenv(name, value);
    }
    ~ProcessEnv() { qunsetenv(m_name); }

private:
    char const *m_name;
};

} // namespace

class TestEnvVar : public QObject
{
    Q_OBJECT

private slots:
    void environmentWinsOverBuildValue();
    void boolAcceptsOnlyZeroAndOne_data();
    void boolAcceptsOnlyZeroAndOne();
    void lineBreaksAndNulRefused_data();
    void lineBreaksAndNulRefused();
    void processEnvironmentAtConstruction();
    void refusedProcessEnvironmentValueNotTaken();
    void buildTextEqualToNameOrNullMeansNoBuildValue();
    void conditionallyEnableIfUnset();
    void changedRaisedOnEverySet();
    void integerValues();
    void toStringListing();
    void typeNames();
    void registersAndLeavesStore();
};

void TestEnvVar::environmentWinsOverBuildValue()
{
    EnvVarBool flag("TST_ENV_WINS", "test", Category::Test, Flag::Visible, "1");
    QVERIFY(flag());
    QCOMPARE(flag.stringValueOpt(ValueType::Define), optional<QString>(QStringLiteral("1")));
    QVERIFY(!flag.stringValueOpt(ValueType::Env));

    flag.set(false);
    QVERIFY(!flag());
    QCOMPARE(flag.stringValueOpt(ValueType::Env), optional<QString>(QStringLiteral("0")));
    QCOMPARE(flag.stringValueOpt(ValueType::Define), optional<QString>(QStringLiteral("1")));
    QCOMPARE(flag.stringValueOpt(), optional<QString>(QStringLiteral("0")));

    flag.setStringValueOpt(ValueType::Env, {});
    QVERIFY(flag());
}

void TestEnvVar::boolAcceptsOnlyZeroAndOne_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << true;
    QTest::newRow("true") << "true" << false;
    QTest::newRow("TRUE") << "TRUE" << false;
    QTest::newRow("yes") << "yes" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("space one") << " 1" << false;
}

void TestEnvVar::boolAcceptsOnlyZeroAndOne()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    EnvVarBool flag("TST_BOOL_TEXT", "test", Category::Test, Flags(), nullptr);
    flag.set(true);
    QString const error = invalidArgument([&] { flag.setStringValueOpt(ValueType::Env, text); });
    if (accepted) {
        QVERIFY(error.isNull());
        QCOMPARE(flag(), text == QLatin1String("1"));
    } else {
        QCOMPARE(error, QStringLiteral("Invalid value %1 for variable TST_BOOL_TEXT").arg(text));
        QCOMPARE(flag.stringValueOpt(ValueType::Env), optional<QString>(QStringLiteral("1")));
    }
}

void TestEnvVar::lineBreaksAndNulRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("line feed") << "a\nb";
    QTest::newRow("carriage return") << "a\rb";
    QTest::newRow("nul") << QString::fromUtf8("a\0b", 3);
    QTest::newRow("trailing line feed") << "value\n";
}

void TestEnvVar::lineBreaksAndNulRefused()
{
    QFETCH(QString, text);
    EnvVarString setting("TST_STRING_BREAK", "test", Category::Test, Flags(), nullptr);
    setting.set(QStringLiteral("before"));
    QSignalSpy changed(&setting, &EnvVar::changed);
    QString const error = invalidArgument([&] { setting.set(text); });
    QVERIFY(error.contains(QLatin1String("TST_STRING_BREAK")));
    QVERIFY(!error.contains(QLatin1Char('\n')));
    QCOMPARE(setting(), QStringLiteral("before"));
    QCOMPARE(changed.count(), 0);
}

void TestEnvVar::processEnvironmentAtConstruction()
{
    ProcessEnv text("TST_EMPTY_STRING", QByteArray());
    ProcessEnv flagText("TST_EMPTY_BOOL", QByteArray());
    ProcessEnv number("TST_PROCESS_INT", "42");
    EnvVarString setting("TST_EMPTY_STRING", "test", Category::Test, Flags(), nullptr);
    EnvVarBool flag("TST_EMPTY_BOOL", "test", Category::Test, Flags(), nullptr);
    EnvVarInt count("TST_PROCESS_INT", "test", Category::Test, Flags(), nullptr);

    // An empty value counts as present for a string; a boolean refuses it.
    QVERIFY(setting.stringValueOpt(ValueType::Env));
    QVERIFY(!setting().isNull());
    QVERIFY(setting().isEmpty());
    QVERIFY(!flag.stringValueOpt(ValueType::Env));
    QVERIFY(!flag());
    QCOMPARE(count(), 42);

    // Setting through the object leaves the process environment alone.
    setting.set(QStringLiteral("changed"));
    QCOMPARE(qgetenv("TST_EMPTY_STRING"), QByteArray());
}

void TestEnvVar::refusedProcessEnvironmentValueNotTaken()
{
    ProcessEnv number("TST_BAD_INT", "4x");
    ProcessEnv text("TST_BAD_STRING", "one\ntwo");
    EnvVarInt count("TST_BAD_INT", "test", Category::Test, Flags(), "7");
    EnvVarString setting("TST_BAD_STRING", "test", Category::Test, Flags(), nullptr);
    QVERIFY(!count.stringValueOpt(ValueType::Env));
    QCOMPARE(count(), 7);
    QVERIFY(!setting.stringValueOpt(ValueType::Env));
    QVERIFY(setting().isNull());
}

void TestEnvVar::buildTextEqualToNameOrNullMeansNoBuildValue()
{
    EnvVarString setting("TST_BUILD_TEXT", "test", Category::Test, Flags(), "TST_BUILD_TEXT");
    QVERIFY(!setting.stringValueOpt(ValueType::Define));
    QVERIFY(setting().isNull());

    setting.update("can0");
    QCOMPARE(setting(), QStringLiteral("can0"));
    setting.set(QStringLiteral("vcan1"));

    // update() resets both origins: no process-environment value removes the set one.
    QSignalSpy changed(&setting, &EnvVar::changed);
    setting.update(nullptr);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!setting.stringValueOpt(ValueType::Define));
    QVERIFY(!setting.stringValueOpt(ValueType::Env));
}

void TestEnvVar::conditionallyEnableIfUnset()
{
    EnvVarBool builtOff("TST_BUILT_OFF", "test", Category::Test, Flags(), "0");
    builtOff.conditionallyEnableIfUnset(true);
    QVERIFY(!builtOff());
    QVERIFY(!builtOff.stringValueOpt(ValueType::Env));

    EnvVarBool unset("TST_UNSET", "test", Category::Test, Flags(), nullptr);
    unset.conditionallyEnableIfUnset(false);
    QVERIFY(!unset.stringValueOpt());
    unset.enableIfUnset();
    QVERIFY(unset());
    QCOMPARE(unset.stringValueOpt(ValueType::Env), optional<QString>(QStringLiteral("1")));

    EnvVarBool switchedOff("TST_SWITCHED_OFF", "test", Category::Test, Flags(), nullptr);
    switchedOff.set(false);
    switchedOff.enableIfUnset();
    QVERIFY(!switchedOff());
}

void TestEnvVar::changedRaisedOnEverySet()
{
    EnvVarBool flag("TST_CHANGED", "test", Category::Test, Flag::Visible, nullptr);
    QSignalSpy changed(&flag, &EnvVar::changed);
    flag.setFlag(Flag::Visible, true);
    QCOMPARE(changed.count(), 1);
    flag.setFlag(Flag::Editable, true);
    QCOMPARE(flag.flags(), Flag::Visible | Flag::Editable);
    flag.setFlag(Flag::Visible, false);
    QCOMPARE(flag.flags(), Flags(Flag::Editable));
    flag.set(true);
    flag.set(true);
    flag.setStringValueOpt(ValueType::Define, {});
    QCOMPARE(changed.count(), 6);
}

void TestEnvVar::integerValues()
{
    EnvVarInt count("TST_INT", "test", Category::Test, Flags(), nullptr);
    QCOMPARE(count(), 0);
    count.set(42);
    QCOMPARE(count(), 42);
    QCOMPARE(count.stringValueOpt(ValueType::Env), optional<QString>(QStringLiteral("42")));
    count.set(-2147483647 - 1);
    QCOMPARE(count(), -2147483647 - 1);
    QVERIFY(!invalidArgument([&] { count.setStringValueOpt(ValueType::Env, QStringLiteral("4x")); }).isNull());
    QVERIFY(!invalidArgument([&] { count.setStringValueOpt(ValueType::Env, QStringLiteral("2147483648")); }).isNull());
    QCOMPARE(count(), -2147483647 - 1);
    QCOMPARE(count.type(), Type::Integer);

    // A build text is taken as it stands; one that does not convert reads as 0.
    EnvVarInt built("TST_INT_BUILT", "test", Category::Test, Flags(), "abc");
    QCOMPARE(built.stringValueOpt(ValueType::Define), optional<QString>(QStringLiteral("abc")));
    QCOMPARE(built(), 0);
}

void TestEnvVar::toStringListing()
{
    EnvVarBool &labTest = EnvVars::LabTest;
    labTest.setStringValueOpt(ValueType::Env, {});
    QCOMPARE(labTest.toString(10), QStringLiteral("LAB_TEST   unset "));
    labTest.set(true);
    QCOMPARE(labTest.toString(10), QStringLiteral("LAB_TEST   (set from env)    : 1"));
    QCOMPARE(labTest.toString(3), QStringLiteral("LAB_TEST (set from env)    : 1"));
    labTest.setStringValueOpt(ValueType::Env, {});
    QCOMPARE(EnvVars::PlatformDesktop.toString(16), QStringLiteral("PLATFORM_DESKTOP (set from defines): 1"));
}

void TestEnvVar::typeNames()
{
    QCOMPARE(typeToString(Type::Boolean), QStringLiteral("Boolean"));
    QCOMPARE(typeToString(Type::String), QStringLiteral("String"));
    QCOMPARE(typeToString(Type::Integer), QStringLiteral("Integer"));
    QCOMPARE(typeToString(static_cast<Type>(7)), QStringLiteral("Boolean"));
    EnvVarString setting("TST_TYPE_STRING", "test", Category::Test, Flags(), nullptr);
    QCOMPARE(setting.type(), Type::String);
    QCOMPARE(EnvVars::LabTest.type(), Type::Boolean);
}

void TestEnvVar::registersAndLeavesStore()
{
    EnvVarStore *store = EnvVarStore::instance();
    QList<EnvVar *> added;
    QList<EnvVar *> removed;
    connect(store, &EnvVarStore::envVarAdded, this, [&added](EnvVar &envVar) { added.append(&envVar); });
    connect(store, &EnvVarStore::unregisterEnvVar, this, [&removed](EnvVar *envVar) { removed.append(envVar); });
    int const before = store->envVars().size();
    EnvVar *address = nullptr;
    {
        EnvVarString setting("TST_SCOPED", "A scoped setting", Category::Network, Flag::Editable, nullptr);
        address = &setting;
        QCOMPARE(added, QList<EnvVar *> { address });
        QCOMPARE(store->envVars().size(), before + 1);
        QCOMPARE(store->envVars().last(), address);
        QCOMPARE(store->findEnvVar(QStringLiteral("TST_SCOPED")), address);
        QCOMPARE(setting.description(), QStringLiteral("A scoped setting"));
        QCOMPARE(setting.category(), Category::Network);
    }
    // A destroyed variable must not stay behind as a dangling pointer.
    QCOMPARE(removed, QList<EnvVar *> { address });
    disconnect(store, nullptr, this, nullptr);
    QCOMPARE(store->envVars().size(), before);
    QVERIFY(!store->findEnvVar(QStringLiteral("TST_SCOPED")));
}

QTEST_GUILESS_MAIN(TestEnvVar)
#include "tst_envvar.moc"
