/*
 * Checks the conversion between a core enumeration and an outside one, driven by tables of value
 * pairs that are defined here for two small enumerations. The table specialisations stand before
 * the converter aliases because the converters look their pairs up in them. Data slots feed rows
 * of plain integers to the slot of the same name, which compares the optional-returning conversion
 * with the throwing one for the same value. Later slots cover the sets of convertible values, the
 * tagged wrapper around a converter, and the helper that splits a flag word into a set of outside
 * values.
 */
#include "bridge/SecureEnumConverter.h"
#include "kio/helpers/EnumSet.h"

#include <QTest>

#include <set>
#include <stdexcept>
#include <string>

namespace convertertest {

// A core machine state and its outside view: Transition and Invalid both show as Undefined, which converts back
// to Transition; Hidden has no outside counterpart and Future no core one.
enum CoreState : int
{
    Transition = -1,
    Invalid = -2,
    Idle = 0,
    Busy = 1,
    Hidden = 2
};

enum class OutsideState : std::int32_t
{
    Undefined = 0,
    Idle = 1,
    Busy = 2,
    Future = 3
};

// Core attribute bits and the outside attributes.
enum CoreAttribute : int
{
    NoAttribute = 0,
    Hot = 1,
    Sweet = 2,
    Strong = 4,
    Secret = 8
};

enum class OutsideAttribute : std::int32_t
{
    Hot = 10,
    Sweet = 11,
    Strong = 12
};

} // namespace convertertest

template <> struct kuvim::SecureEnumTable<convertertest::CoreState, convertertest::OutsideState, void>
{
    // Undefined stands in two pairs. The one with Invalid goes outward only, so the way back from
    // Undefined has a single answer, Transition. Hidden and Future stand in no pair, and the rows
    // that expect a failed conversion depend on that.
    static constexpr EnumPair<convertertest::CoreState, convertertest::OutsideState> pairs[] = {
        { convertertest::Transition, convertertest::OutsideState::Undefined },
        { convertertest::Invalid, convertertest::OutsideState::Undefined, PairDirection::ToExternalOnly },
        { convertertest::Idle, convertertest::OutsideState::Idle },
        { convertertest::Busy, convertertest::OutsideState::Busy },
    };
};

// Secret is convertible on the core side only: a flag set to it cannot be turned into an attribute.
template <> struct kuvim::SecureEnumTable<convertertest::CoreAttribute, convertertest::OutsideAttribute, void>
{
    // NoAttribute has the value 0 and is convertible outward, so it lands in the set of
    // convertible core values that the flag helper walks through. Strong is the target of two
    // pairs in the inward direction, and convertibleSets expects the pair listed first to win.
    static constexpr EnumPair<convertertest::CoreAttribute, convertertest::OutsideAttribute> pairs[] = {
        { convertertest::NoAttribute, convertertest::OutsideAttribute::Hot, PairDirection::ToExternalOnly },
        { convertertest::Hot, convertertest::OutsideAttribute::Hot },
        { convertertest::Sweet, convertertest::OutsideAttribute::Sweet },
        { convertertest::Strong, convertertest::OutsideAttribute::Strong },
        { convertertest::Secret, convertertest::OutsideAttribute::Strong, PairDirection::ToInternalOnly },
    };
};

namespace convertertest {

using StateConverter = kuvim::SecureEnumConverter<CoreState, OutsideState, void>;
using AttributeConverter = kuvim::SecureEnumConverter<CoreAttribute, OutsideAttribute>;
using TaggedAttributes = kuvim::TaggedEnumConverter<bridge::CoreEnum, CoreAttribute, bridge::KioEnum, OutsideAttribute>;

// The converter names itself with its full function signature, in the spelling GCC gives to
// template arguments. The text must match character for character, so renaming the namespace, an
// enumeration or a template parameter means changing it here too.
QByteArray const StateConverterName = "static const char* kuvim::SecureEnumConverter<InternalType, ExternalType, "
                                      "Tag>::converter() [with InternalType = convertertest::CoreState; "
                                      "ExternalType = convertertest::OutsideState; Tag = void]";

// Runs the call and gives back the text of its std::invalid_argument. An empty result means that
// nothing was thrown, which can't equal the expected messages here because they all have text. An
// exception of another type passes through and fails the test.
template <typename Call> QByteArray thrownMessage(Call call)
{
    try {
        call();
    } catch (std::invalid_argument const &error) {
        return QByteArray(error.what());
    }
    return QByteArray();
}

} // namespace convertertest

using namespace convertertest;

class TestSecureEnumConverter : public QObject
{
    Q_OBJECT

private slots:
    void converterName();
    void toExternal_data();
    void toExternal();
    void toInternal_data();
    void toInternal();
    void throwingMessages();
    void convertibleSets();
    void taggedConverter();
    void flagsToSet_data();
    void flagsToSet();
    void unconvertibleFlag();
};

void TestSecureEnumConverter::converterName() { QCOMPARE(QByteArray(StateConverter::converter()), StateConverterName); }

// Enumeration values travel as int, so no metatype has to be registered for them. In rows with
// converts set to false the last column is a filler that toExternal doesn't read.
void TestSecureEnumConverter::toExternal_data()
{
    QTest::addColumn<int>("core");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<int>("outside");
    QTest::newRow("transition") << int(Transition) << true << int(OutsideState::Undefined);
    QTest::newRow("invalid, many to one") << int(Invalid) << true << int(OutsideState::Undefined);
    QTest::newRow("idle") << int(Idle) << true << int(OutsideState::Idle);
    QTest::newRow("busy") << int(Busy) << true << int(OutsideState::Busy);
    QTest::newRow("no outside counterpart") << int(Hidden) << false << 0;
    // CoreState has a fixed underlying type, so casting 77 to it is well defined although no
    // enumerator has that value.
    QTest::newRow("outside the enumeration") << 77 << false << 0;
}

void TestSecureEnumConverter::toExternal()
{
    QFETCH(int, core);
    QFETCH(bool, converts);
    QFETCH(int, outside);
    auto const converted = StateConverter::toExternalOpt(static_cast<CoreState>(core));
    QCOMPARE(converted.has_value(), converts);
    // The optional is empty here, so the function must return before the dereference below. The
    // throwing variant has to fail for the same value, with the number in its message: Hidden
    // gives "Invalid internal enum value 2" and then the converter's name.
    if (!converts) {
        QByteArray const expected
            = "Invalid internal enum value " + QByteArray::number(core) + " (" + StateConverterName + ")";
        QCOMPARE(thrownMessage([core] { StateConverter::toExternalOrThrow(static_cast<CoreState>(core)); }), expected);
        return;
    }
    QCOMPARE(int(*converted), outside);
    QCOMPARE(int(StateConverter::toExternalOrThrow(static_cast<CoreState>(core))), outside);
}

void TestSecureEnumConverter::toInternal_data()
{
    QTest::addColumn<int>("outside");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<int>("core");
    // Both Transition and Invalid go out as Undefined, yet the way back must give Transition, -1,
    // because the pair of Invalid is closed in this direction.
    QTest::newRow("undefined back to the pair that names it")
        << int(OutsideState::Undefined) << true << int(Transition);
    QTest::newRow("idle") << int(OutsideState::Idle) << true << int(Idle);
    QTest::newRow("busy") << int(OutsideState::Busy) << true << int(Busy);
    QTest::newRow("no core counterpart") << int(OutsideState::Future) << false << 0;
    // The underlying type is signed, so -7 survives the cast and must appear with its sign in the
    // message.
    QTest::newRow("negative") << -7 << false << 0;
}

void TestSecureEnumConverter::toInternal()
{
    QFETCH(int, outside);
    QFETCH(bool, converts);
    QFETCH(int, core);
    auto const converted = StateConverter::toInternalOpt(static_cast<OutsideState>(outside));
    QCOMPARE(converted.has_value(), converts);
    if (!converts) {
        QByteArray const expected
            = "Invalid external enum value " + QByteArray::number(outside) + " (" + StateConverterName + ")";
        QCOMPARE(thrownMessage([outside] { StateConverter::toInternalOrThrow(static_cast<OutsideState>(outside)); }),
            expected);
        return;
    }
    QCOMPARE(int(*converted), core);
    QCOMPARE(int(StateConverter::toInternalOrThrow(static_cast<OutsideState>(outside))), core);
}

void TestSecureEnumConverter::throwingMessages()
{
    // Here the numbers are written out in the expected text instead of being built from the row,
    // so a mistake shared by the data and the formatting would still show.
    QCOMPARE(thrownMessage([] { StateConverter::toInternalOrThrow(static_cast<OutsideState>(7)); }),
        "Invalid external enum value 7 (" + StateConverterName + ")");
    QCOMPARE(thrownMessage([] { StateConverter::toExternalOrThrow(Hidden); }),
        "Invalid internal enum value 2 (" + StateConverterName + ")");
}

void TestSecureEnumConverter::convertibleSets()
{
    // std::set orders by value, so the order in the braces doesn't matter. Invalid, -2, comes
    // before Transition, -1, although the table lists it second.
    QCOMPARE(StateConverter::convertibleInternalValues(), (std::set<CoreState> { Invalid, Transition, Idle, Busy }));
    QCOMPARE(StateConverter::convertibleExternalValues(),
        (std::set<OutsideState> { OutsideState::Undefined, OutsideState::Idle, OutsideState::Busy }));
    // Ascending by value, and the very same objects every time.
    QCOMPARE(*StateConverter::convertibleInternalValues().begin(), Invalid);
    // Comparing addresses shows that the sets are returned by reference to one lasting object.
    // Code that takes begin() and end() from two separate calls relies on this.
    QCOMPARE(&StateConverter::convertibleInternalValues(), &StateConverter::convertibleInternalValues());
    QCOMPARE(&StateConverter::convertibleExternalValues(), &StateConverter::convertibleExternalValues());
    // A one-way pair joins only the set of its direction.
    QCOMPARE(
        AttributeConverter::convertibleInternalValues(), (std::set<CoreAttribute> { NoAttribute, Hot, Sweet, Strong }));
    QCOMPARE(AttributeConverter::toInternalOpt(OutsideAttribute::Strong), nonstd::make_optional(Strong));
}

// The tagged converter must be a thin wrapper: equal results aren't enough, it has to share the
// set object and the name of the untagged converter.
void TestSecureEnumConverter::taggedConverter()
{
    static_assert(std::is_same<TaggedAttributes::Internal, CoreAttribute>::value, "");
    static_assert(std::is_same<TaggedAttributes::External, OutsideAttribute>::value, "");
    QCOMPARE(TaggedAttributes::toExternalOrThrow(Sweet), OutsideAttribute::Sweet);
    QCOMPARE(*TaggedAttributes::toInternalOpt(OutsideAttribute::Hot), Hot);
    QCOMPARE(&TaggedAttributes::convertibleInternalValues(), &AttributeConverter::convertibleInternalValues());
    QCOMPARE(QByteArray(TaggedAttributes::converter()), QByteArray(AttributeConverter::converter()));
}

void TestSecureEnumConverter::flagsToSet_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("no flags") << 0 << QList<int>();
    QTest::newRow("one") << int(Sweet) << QList<int> { int(OutsideAttribute::Sweet) };
    // Strong | Hot is 4 | 1 = 5 and gives the attributes 10 and 12, in ascending order.
    QTest::newRow("two, ascending") << int(Strong | Hot)
                                    << QList<int> { int(OutsideAttribute::Hot), int(OutsideAttribute::Strong) };
    // 16 | 64 | 1 is 81. The bits 16 and 64 belong to no convertible core value and are dropped
    // without an error, so Hot alone remains.
    QTest::newRow("bits that match nothing") << (16 | 64 | int(Hot)) << QList<int> { int(OutsideAttribute::Hot) };
    // Masking any flags with 0 gives 0 again, so a plain "(flags & value) == value" would match
    // NoAttribute and add Hot to every result. The expected empty list rules that out.
    QTest::newRow("value 0 never matches") << 32 << QList<int>();
}

void TestSecureEnumConverter::flagsToSet()
{
    QFETCH(int, flags);
    QFETCH(QList<int>, expected);
    std::set<OutsideAttribute> const result
        = kio::helpers::internalFlagsToExternalSetSecure<TaggedAttributes>(static_cast<CoreAttribute>(flags));
    // The set is walked in ascending order, so the list can be compared with the expected one
    // element by element.
    QList<int> values;
    for (OutsideAttribute const value : result)
        values.append(int(value));
    QCOMPARE(values, expected);
}

void TestSecureEnumConverter::unconvertibleFlag()
{
    // Secret is convertible on the core side of another table only; a table where it is convertible without
    // counterpart fails as toExternalOrThrow does, naming the underlying converter.
    using Tagged = kuvim::TaggedEnumConverter<bridge::CoreEnum, CoreState, bridge::KioEnum, OutsideState>;
    struct Lenient
    {
        using Internal = CoreState;
        using External = OutsideState;
        static std::set<CoreState> const &convertibleInternalValues()
        {
            // Static because the function returns a reference, which must outlive the call.
            static std::set<CoreState> const values { Busy, Hidden };
            return values;
        }
        static OutsideState toExternalOrThrow(CoreState value) { return Tagged::toExternalOrThrow(value); }
    };
    // The flags 3 are Busy, 1, and Hidden, 2. Busy converts, Hidden throws, and the exception must
    // leave the helper unchanged, with the value 2 and the name of the converter underneath.
    QCOMPARE(thrownMessage([] { kio::helpers::internalFlagsToExternalSetSecure<Lenient>(static_cast<CoreState>(3)); }),
        "Invalid internal enum value 2 (" + StateConverterName + ")");
}

QTEST_GUILESS_MAIN(TestSecureEnumConverter)
#include "tst_secureenumconverter.moc"
