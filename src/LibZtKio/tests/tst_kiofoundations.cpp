#include "kio/Factories.h"
#include "kio/Interfaces.h"
#include "kio/Optional.h"
#include "kio/Types.h"
#include "kio/helpers/EnumSet.h"
#include "kio/helpers/Factory.h"
#include "kio/misc/Crypt.h"
#include "kio/misc/Events.h"
#include "kio/misc/Files.h"
#include "kio/misc/States.h"
#include "kio/misc/Watchdog.h"
#include "kio/priv/AbstractFactory.h"
#include "kio/priv/NewType.h"

#include <QMetaEnum>
#include <QMetaMethod>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace kiofoundations {

// Whether a + b compiles.
template <typename T, typename = void> struct HasPlus : std::false_type
{
};
template <typename T> struct HasPlus<T, std::void_t<decltype(std::declval<T>() + std::declval<T>())>> : std::true_type
{
};

template <typename T, typename = void> struct HasIncrement : std::false_type
{
};
template <typename T> struct HasIncrement<T, std::void_t<decltype(++std::declval<T &>())>> : std::true_type
{
};

// Identifiers of different tags are distinct and do not convert; the value type converts to none of them.
static_assert(!std::is_same<kio::ProductDbId, kio::RecipeDbId>::value, "");
static_assert(!std::is_convertible<kio::ProductDbId, kio::RecipeDbId>::value, "");
static_assert(!std::is_constructible<kio::RecipeDbId, kio::ProductDbId>::value, "");
static_assert(!std::is_assignable<kio::RecipeDbId &, kio::ProductDbId>::value, "");
static_assert(!std::is_convertible<std::uint32_t, kio::ProductDbId>::value, "explicit construction only");
static_assert(std::is_constructible<kio::ProductDbId, std::uint32_t>::value, "");
static_assert(!std::is_convertible<kio::ProductDbId, std::uint32_t>::value, "");
static_assert(!std::is_constructible<std::uint32_t, kio::ProductDbId>::value, "");
static_assert(std::is_copy_assignable<kio::ProductDbId>::value, "");
static_assert(!HasPlus<kio::ProductDbId>::value && !HasIncrement<kio::ProductDbId>::value, "nothing arithmetic");
static_assert(std::is_same<decltype(std::declval<kio::CategoryDbId>().get()), std::uint32_t const &>::value, "");
static_assert(std::is_same<kio::OrbixId::ValueType, QString>::value, "");
static_assert(
    std::is_same<kio::misc::Crypt::Key, kio::priv::NewType<kio::misc::privt::tag::Key, unsigned long long>>::value, "");
static_assert(!std::is_convertible<kio::misc::Crypt::Key, kio::ProductDbId>::value, "");

// The optional is the standard one under the API's name.
static_assert(std::is_same<nonstd::optional_lite::optional<int>, std::optional<int>>::value, "");
static_assert(std::is_same<nonstd::optional<kio::RecipeDbId>, std::optional<kio::RecipeDbId>>::value, "");
static_assert(std::is_same<std::decay_t<decltype(nonstd::nullopt)>, std::nullopt_t>::value, "");

// Translation: four fields in order, with their types.
template <typename T> bool translationFieldsInOrder()
{
    auto [language, extra1, text, extra2] = T {};
    return std::is_same<decltype(language), QLocale::Language>::value
        && std::is_same<decltype(extra1), nonstd::optional_lite::optional<std::int32_t>>::value
        && std::is_same<decltype(text), QString>::value
        && std::is_same<decltype(extra2), nonstd::optional_lite::optional<std::int32_t>>::value;
}

// Factories: ten members in order, each owning its namespace's abstract factory.
template <typename T> bool factoriesMembersInOrder(T &factories)
{
    auto &[interfaceF, hardwareF, miscF, staticSettingsF, statisticsF, productsF, paymentF, maintenanceF, persistenceF,
        connectivityF]
        = factories;
    return std::is_same<std::decay_t<decltype(interfaceF)>, std::unique_ptr<kio::interface::Factory>>::value
        && std::is_same<std::decay_t<decltype(hardwareF)>, std::unique_ptr<kio::hardware::Factory>>::value
        && std::is_same<std::decay_t<decltype(miscF)>, std::unique_ptr<kio::misc::Factory>>::value
        && std::is_same<std::decay_t<decltype(staticSettingsF)>, std::unique_ptr<kio::staticsettings::Factory>>::value
        && std::is_same<std::decay_t<decltype(statisticsF)>, std::unique_ptr<kio::statistics::Factory>>::value
        && std::is_same<std::decay_t<decltype(productsF)>, std::unique_ptr<kio::products::Factory>>::value
        && std::is_same<std::decay_t<decltype(paymentF)>, std::unique_ptr<kio::payment::Factory>>::value
        && std::is_same<std::decay_t<decltype(maintenanceF)>, std::unique_ptr<kio::maintenance::Factory>>::value
        && std::is_same<std::decay_t<decltype(persistenceF)>, std::unique_ptr<kio::persistence::Factory>>::value
        && std::is_same<std::decay_t<decltype(connectivityF)>, std::unique_ptr<kio::connectivity::Factory>>::value
        && &interfaceF == &factories.interfaceFactory && &connectivityF == &factories.connectivityFactory;
}

// The base order of an abstract factory is its template argument order.
static_assert(std::is_same<kio::misc::Factory,
                  kio::priv::AbstractFactory<kio::misc::States, kio::misc::Events, kio::misc::Crypt, kio::misc::Files,
                      kio::misc::Watchdog>>::value,
    "");
static_assert(std::has_virtual_destructor<kio::products::Factory>::value, "");
static_assert(std::is_base_of<kio::priv::AbstractFactoryImp<kio::hardware::Wifi>, kio::hardware::Factory>::value, "");

// Interfaces and accessors of a factory made for the test: Beta has no accessor class.
struct Alpha : QObject
{
    explicit Alpha(QObject *parent)
        : QObject(parent)
    {
    }
};
struct Beta : QObject
{
    explicit Beta(QObject *parent)
        : QObject(parent)
    {
    }
};
struct Gamma;
struct AlphaAccessor : Alpha
{
    explicit AlphaAccessor(QObject *parent)
        : Alpha(parent)
    {
    }
};
struct OtherAlphaAccessor : Alpha
{
    explicit OtherAlphaAccessor(QObject *parent)
        : Alpha(parent)
    {
    }
};
struct Unrelated : QObject
{
    explicit Unrelated(QObject *parent)
        : QObject(parent)
    {
    }
};

using TestFactory = kio::priv::AbstractFactory<Alpha, Beta, Gamma>;

static_assert(kio::helpers::servesEachInterfaceOnce<TestFactory, AlphaAccessor, Beta, Gamma>, "");
static_assert(kio::helpers::servesEachInterfaceOnce<TestFactory, Gamma, AlphaAccessor, Beta>, "any order");
static_assert(!kio::helpers::servesEachInterfaceOnce<TestFactory, AlphaAccessor, Beta>, "an interface missing");
static_assert(!kio::helpers::servesEachInterfaceOnce<TestFactory, AlphaAccessor, OtherAlphaAccessor, Beta, Gamma>,
    "an interface served twice");
static_assert(!kio::helpers::servesEachInterfaceOnce<TestFactory, AlphaAccessor, Alpha, Gamma>,
    "an interface served twice, once by itself");
static_assert(!kio::helpers::servesEachInterfaceOnce<TestFactory, AlphaAccessor, Unrelated, Gamma>,
    "a class that serves no interface");
static_assert(std::is_same<kio::helpers::ServedInterface<TestFactory, AlphaAccessor>, Alpha>::value, "");
static_assert(std::is_same<kio::helpers::ServedInterface<TestFactory, Gamma>, Gamma>::value, "declared only");

using TestConcreteFactory = kio::helpers::ConcreteFactory<TestFactory, Gamma, AlphaAccessor, Beta>;

enum class Flag : unsigned
{
    None = 0,
    A = 1,
    B = 2,
    C = 4,
    D = 8
};
enum class Outside
{
    None,
    A,
    B,
    C
};

// A converter shaped as the bridge's tagged converters: D has no counterpart.
struct FlagConverter
{
    using Internal = Flag;
    using External = Outside;
    static std::set<Flag> const &convertibleInternalValues()
    {
        static std::set<Flag> const values { Flag::None, Flag::A, Flag::B, Flag::C, Flag::D };
        return values;
    }
    static Outside toExternalOrThrow(Flag value)
    {
        switch (value) {
        case Flag::None:
            return Outside::None;
        case Flag::A:
            return Outside::A;
        case Flag::B:
            return Outside::B;
        case Flag::C:
            return Outside::C;
        case Flag::D:
            break;
        }
        throw std::invalid_argument("Invalid internal enum value 8 (FlagConverter)");
    }
};

// A namespace's factory whose every row names the interface itself, recording its destruction.
template <typename Factory, typename List> struct SelfServed;
template <typename Factory, typename... Interfaces>
struct SelfServed<Factory, kio::helpers::detail::TypeList<Interfaces...>>
{
    using type = kio::helpers::ConcreteFactory<Factory, Interfaces...>;
};

template <typename Factory>
struct RecordingNamespaceFactory : SelfServed<Factory, typename kio::helpers::detail::InterfacesOf<Factory>::type>::type
{
    RecordingNamespaceFactory(QStringList *record, char const *name)
        : m_record(record)
        , m_name(name)
    {
    }
    ~RecordingNamespaceFactory() override { m_record->append(QString::fromLatin1(m_name)); }

    QStringList *m_record;
    char const *m_name;
};

// An object of a misc interface, for casts by class name.
struct SomeEvents : kio::misc::Events
{
    SomeEvents()
        : kio::misc::Events(nullptr)
    {
    }
    QStringList notifications() const override { return {}; }
};

QtMessageHandler s_previousHandler = nullptr;
QStringList s_criticals;

void recordCriticals(QtMsgType type, QMessageLogContext const &context, QString const &message)
{
    if (type == QtCriticalMsg)
        s_criticals.append(QString::fromLatin1(context.category) + QLatin1Char('|') + message);
    else if (s_previousHandler)
        s_previousHandler(type, context, message);
}

nonstd::optional_lite::optional<kio::RecipeDbId> signatureOf(nonstd::optional<kio::CategoryDbId>, std::string *name)
{
    *name = __PRETTY_FUNCTION__;
    return nonstd::nullopt;
}

} // namespace kiofoundations

using namespace kiofoundations;

class TestKioFoundations : public QObject
{
    Q_OBJECT

private slots:
    void identifierOrdering_data();
    void identifierOrdering();
    void identifierValues();
    void translationFields();
    void optionalBehaviour();
    void optionalSpelledInSignatures();
    void factoriesMembers();
    void factoriesDestroyedInReverseOrder();
    void concreteFactoryAnswers();
    void missingAccessorLogsEveryCall();
    void flagsToSet();
    void miscInterfaces();
};

void TestKioFoundations::identifierOrdering_data()
{
    QTest::addColumn<quint32>("left");
    QTest::addColumn<quint32>("right");
    QTest::addColumn<bool>("less");
    QTest::addColumn<bool>("equal");
    QTest::newRow("equal") << 7u << 7u << false << true;
    QTest::newRow("smaller") << 3u << 7u << true << false;
    QTest::newRow("larger") << 7u << 3u << false << false;
    QTest::newRow("zero") << 0u << 1u << true << false;
    QTest::newRow("unsigned: top bit is large") << 0x80000000u << 1u << false << false;
    QTest::newRow("largest") << 0xfffffffeu << 0xffffffffu << true << false;
}

void TestKioFoundations::identifierOrdering()
{
    QFETCH(quint32, left);
    QFETCH(quint32, right);
    QFETCH(bool, less);
    QFETCH(bool, equal);
    kio::ProductDbId const a(left);
    kio::ProductDbId const b(right);
    QCOMPARE(a < b, less);
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
    if (equal)
        QVERIFY(!(b < a));
}

void TestKioFoundations::identifierValues()
{
    kio::RecipeDbId id(42u);
    QCOMPARE(id.get(), 42u);
    kio::RecipeDbId const other(9u);
    id = other;
    QCOMPARE(id.get(), 9u);
    kio::OrbixId const orbix(QStringLiteral("abc"));
    QCOMPARE(orbix.get(), QStringLiteral("abc"));
    QVERIFY(kio::OrbixId(QStringLiteral("abc")) < kio::OrbixId(QStringLiteral("abd")));
    kio::misc::Crypt::Key const key(0xffffffffffffffffull);
    QCOMPARE(key.get(), 0xffffffffffffffffull);

    // Sorted lists and ordered keys follow the values.
    std::set<kio::CanisterDbId> const set { kio::CanisterDbId(5u), kio::CanisterDbId(1u), kio::CanisterDbId(5u) };
    QCOMPARE(set.size(), std::size_t(2));
    QCOMPARE(set.begin()->get(), 1u);
}

void TestKioFoundations::translationFields()
{
    QVERIFY(translationFieldsInOrder<kio::Translation>());
    kio::Translation const translation { QLocale::French, nonstd::nullopt, QStringLiteral("Café"), nonstd::nullopt };
    QCOMPARE(translation.language, QLocale::French);
    QCOMPARE(translation.text, QStringLiteral("Café"));
    kio::Translation const empty {};
    QVERIFY(!empty.extra1.has_value());
    QVERIFY(!empty.extra2.has_value());
    QVERIFY(empty.text.isEmpty());
}

void TestKioFoundations::optionalBehaviour()
{
    nonstd::optional<kio::RecipeDbId> id;
    QVERIFY(!id);
    QVERIFY(!id.has_value());
    id = kio::RecipeDbId(3u);
    QVERIFY(id.has_value());
    QCOMPARE(id->get(), 3u);
    QCOMPARE(id.value().get(), 3u);
    id = nonstd::nullopt;
    QVERIFY(!id);
    QCOMPARE(id.value_or(kio::RecipeDbId(8u)).get(), 8u);
    auto const made = nonstd::make_optional(kio::CategoryDbId(4u));
    QCOMPARE(made->get(), 4u);
    QVERIFY(nonstd::make_optional(2) == nonstd::optional_lite::optional<int>(2));
    QVERIFY(nonstd::optional<int>() != nonstd::make_optional(0));
}

void TestKioFoundations::optionalSpelledInSignatures()
{
    std::string name;
    signatureOf(nonstd::nullopt, &name);
    QCOMPARE(QByteArray::fromStdString(name),
        QByteArray("nonstd::optional_lite::optional<kio::priv::NewType<kio::priv::tag::RecipeDbId, unsigned int> > "
                   "kiofoundations::signatureOf(nonstd::optional_lite::optional<kio::priv::NewType<kio::priv::tag::"
                   "CategoryDbId, unsigned int> >, std::string*)"));
}

void TestKioFoundations::factoriesMembers()
{
    kio::Factories factories;
    QVERIFY(factoriesMembersInOrder(factories));
}

void TestKioFoundations::factoriesDestroyedInReverseOrder()
{
    QStringList record;
    {
        kio::Factories factories;
        factories.interfaceFactory
            = std::make_unique<RecordingNamespaceFactory<kio::interface::Factory>>(&record, "interface");
        factories.hardwareFactory
            = std::make_unique<RecordingNamespaceFactory<kio::hardware::Factory>>(&record, "hardware");
        factories.miscFactory = std::make_unique<RecordingNamespaceFactory<kio::misc::Factory>>(&record, "misc");
        factories.staticSettingsFactory
            = std::make_unique<RecordingNamespaceFactory<kio::staticsettings::Factory>>(&record, "staticsettings");
        factories.statisticsFactory
            = std::make_unique<RecordingNamespaceFactory<kio::statistics::Factory>>(&record, "statistics");
        factories.productsFactory
            = std::make_unique<RecordingNamespaceFactory<kio::products::Factory>>(&record, "products");
        factories.paymentFactory
            = std::make_unique<RecordingNamespaceFactory<kio::payment::Factory>>(&record, "payment");
        factories.maintenanceFactory
            = std::make_unique<RecordingNamespaceFactory<kio::maintenance::Factory>>(&record, "maintenance");
        factories.persistenceFactory
            = std::make_unique<RecordingNamespaceFactory<kio::persistence::Factory>>(&record, "persistence");
        factories.connectivityFactory
            = std::make_unique<RecordingNamespaceFactory<kio::connectivity::Factory>>(&record, "connectivity");
        QVERIFY(!factories.hardwareFactory->hasImp(static_cast<kio::hardware::Wifi *>(nullptr)));
    }
    QCOMPARE(record,
        QStringList({ "connectivity", "persistence", "maintenance", "payment", "products", "statistics",
            "staticsettings", "misc", "hardware", "interface" }));
}

void TestKioFoundations::concreteFactoryAnswers()
{
    std::unique_ptr<TestFactory> factory = kio::helpers::make_unique<TestConcreteFactory>();
    QVERIFY(factory->hasImp(static_cast<Alpha *>(nullptr)));
    QVERIFY(!factory->hasImp(static_cast<Gamma *>(nullptr)));

    QObject parent;
    Alpha *const first = factory->createImp(static_cast<Alpha *>(nullptr), &parent);
    Alpha *const second = factory->createImp(static_cast<Alpha *>(nullptr), &parent);
    QVERIFY(first);
    QVERIFY(dynamic_cast<AlphaAccessor *>(first));
    QVERIFY(first != second);
    QCOMPARE(first->parent(), &parent);

    // Through the interface's own base, as a caller may pick the slot explicitly.
    kio::priv::AbstractFactoryImp<Alpha> &alphaSlot = *factory;
    std::unique_ptr<Alpha> owned(alphaSlot.createImp(nullptr, nullptr));
    QVERIFY(owned);
    QVERIFY(!owned->parent());
}

void TestKioFoundations::missingAccessorLogsEveryCall()
{
    std::unique_ptr<TestFactory> factory = kio::helpers::make_unique<TestConcreteFactory>();
    s_criticals.clear();
    s_previousHandler = qInstallMessageHandler(recordCriticals);
    Beta *const first = factory->createImp(static_cast<Beta *>(nullptr), nullptr);
    Beta *const second = factory->createImp(static_cast<Beta *>(nullptr), nullptr);
    qInstallMessageHandler(s_previousHandler);
    QVERIFY(!first);
    QVERIFY(!second);
    QVERIFY(!factory->hasImp(static_cast<Beta *>(nullptr)));
    QCOMPARE(s_criticals.size(), 2);
    QCOMPARE(s_criticals.at(0), s_criticals.at(1));
    QString const expected = QStringLiteral(
        "default|AccessorBase* kio::helpers::NewImp<FactoryBase, ConcreteAccessor, AccessorBase, true>::"
        "createImp(AccessorBase*, QObject*) [with FactoryBase = kio::priv::AbstractFactory<kiofoundations::Alpha, "
        "kiofoundations::Beta, kiofoundations::Gamma>; ConcreteAccessor = kiofoundations::Beta; AccessorBase = "
        "kiofoundations::Beta] Cannot instanciate accessor: not implemented on this machine");
    QCOMPARE(s_criticals.at(0), expected);
}

void TestKioFoundations::flagsToSet()
{
    auto const convert = [](unsigned bits) {
        return kio::helpers::internalFlagsToExternalSetSecure<FlagConverter>(static_cast<Flag>(bits));
    };
    QVERIFY(convert(0).empty());
    QCOMPARE(convert(1 | 4), (std::set<Outside> { Outside::A, Outside::C }));
    QCOMPARE(convert(16 | 2), (std::set<Outside> { Outside::B }));
    QVERIFY_EXCEPTION_THROWN(convert(8 | 1), std::invalid_argument);
}

void TestKioFoundations::miscInterfaces()
{
    QCOMPARE(kio::misc::States::staticMetaObject.className(), "kio::misc::States");
    QCOMPARE(kio::misc::Events::staticMetaObject.className(), "kio::misc::Events");
    QCOMPARE(kio::misc::Crypt::staticMetaObject.className(), "kio::misc::Crypt");
    QCOMPARE(kio::misc::Files::staticMetaObject.className(), "kio::misc::Files");
    QCOMPARE(kio::misc::Watchdog::staticMetaObject.className(), "kio::misc::Watchdog");

    // Only State is published; no properties and no slots beyond QObject's.
    QMetaObject const &states = kio::misc::States::staticMetaObject;
    QCOMPARE(states.enumeratorCount() - states.enumeratorOffset(), 1);
    QMetaEnum const state = QMetaEnum::fromType<kio::misc::States::State>();
    QCOMPARE(QByteArray(state.scope()) + "::" + state.enumName(), QByteArray("kio::misc::States::State"));
    QVERIFY(state.isScoped());
    QStringList keys;
    for (int i = 0; i < state.keyCount(); ++i) {
        QCOMPARE(state.value(i), i);
        keys.append(QString::fromLatin1(state.key(i)));
    }
    QCOMPARE(keys,
        QStringList({ "Undefined", "Start", "Init", "OutOfService", "CheckInstallation", "Installing", "Heating",
            "Ready", "Cleaning", "NeedCleaning", "EnergySaving", "TechnicalIntervention", "Dispensing",
            "PromptEspressoBrewerInit", "SolidWastePopUp", "SteamBoilerEmptying" }));
    QCOMPARE(states.indexOfEnumerator("State"), states.enumeratorOffset());
    QCOMPARE(states.propertyCount(), states.propertyOffset());

    // Every method beyond QObject's is a signal without arguments, in the published order.
    auto const signalsOf = [](QMetaObject const &meta) {
        QStringList names;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            QMetaMethod const method = meta.method(i);
            names.append(QString::fromLatin1(method.methodSignature()));
            if (method.methodType() != QMetaMethod::Signal)
                names.append(QStringLiteral("not a signal"));
        }
        return names;
    };
    QCOMPARE(signalsOf(states),
        QStringList({ "stateChanged()", "erogationStarted()", "erogationDone()", "erogationSuccess()",
            "erogationFailed()", "erogationDoneCupRemoved()", "erogationTakeCup()", "erogationTakeProduct()",
            "erogationNone()", "erogationProductRemoved()", "takeTheProduct()", "notEnoughCredit()",
            "checkCreditNoCancel()", "checkCreditWithCancel()", "lastActiveTestChanged()" }));
    QCOMPARE(signalsOf(kio::misc::Events::staticMetaObject), QStringList({ "notificationsAvailable()" }));
    QCOMPARE(signalsOf(kio::misc::Files::staticMetaObject), QStringList());
    QCOMPARE(signalsOf(kio::misc::Crypt::staticMetaObject), QStringList());
    QCOMPARE(signalsOf(kio::misc::Watchdog::staticMetaObject), QStringList());
    for (QMetaObject const *meta : { &kio::misc::Events::staticMetaObject, &kio::misc::Files::staticMetaObject,
             &kio::misc::Crypt::staticMetaObject, &kio::misc::Watchdog::staticMetaObject }) {
        QCOMPARE(meta->propertyCount(), meta->propertyOffset());
        QCOMPARE(meta->enumeratorCount(), meta->enumeratorOffset());
        QCOMPARE(meta->superClass(), &QObject::staticMetaObject);
    }

    // Casts by name: the interface's own name answers the object, others go to the framework base.
    SomeEvents events;
    QCOMPARE(events.qt_metacast("kio::misc::Events"), static_cast<void *>(static_cast<kio::misc::Events *>(&events)));
    QCOMPARE(events.qt_metacast("QObject"), static_cast<void *>(static_cast<QObject *>(&events)));
    QCOMPARE(events.qt_metacast("kio::misc::Files"), static_cast<void *>(nullptr));
    QVERIFY(qobject_cast<kio::misc::Events *>(static_cast<QObject *>(&events)) == &events);
    QVERIFY(!qobject_cast<kio::misc::States *>(static_cast<QObject *>(&events)));

    // The operations as callers name them.
    static_assert(std::is_same<decltype(&kio::misc::States::status),
                      kio::misc::States::Status (kio::misc::States::*)() const>::value,
        "");
    static_assert(std::is_same<decltype(&kio::misc::States::addConfigurationTask),
                      void (kio::misc::States::*)(std::function<void()> &&, std::function<void()> &&)>::value,
        "callables moved in, no result");
    static_assert(
        std::is_same<decltype(&kio::misc::Events::notifications), QStringList (kio::misc::Events::*)() const>::value,
        "");
    static_assert(
        std::is_same<decltype(&kio::misc::Files::files), QStringList (kio::misc::Files::*)() const>::value, "");
    static_assert(std::is_same<decltype(&kio::misc::Watchdog::tickFromCurrentThread),
                      void (kio::misc::Watchdog::*)() const>::value,
        "");
    static_assert(std::is_same<decltype(&kio::misc::Crypt::encrypt),
                      QByteArray (kio::misc::Crypt::*)(kio::misc::Crypt::Key, QByteArray const &) const>::value,
        "");
    static_assert(std::is_same<decltype(&kio::misc::Crypt::decrypt),
                      QByteArray (kio::misc::Crypt::*)(kio::misc::Crypt::Key, QByteArray const &) const>::value,
        "");
    static_assert(std::is_same<std::underlying_type_t<kio::misc::States::ErogationState>, std::int32_t>::value, "");
    static_assert(int(kio::misc::States::ErogationState::Reserved) == 5, "");
    static_assert(std::is_same<std::underlying_type_t<kio::misc::States::State>, std::int32_t>::value, "");
    static_assert(std::is_abstract<kio::misc::States>::value && std::is_abstract<kio::misc::Crypt>::value, "");
}

QTEST_GUILESS_MAIN(TestKioFoundations)
#include "tst_kiofoundations.moc"
