/*
 * Runs extractors through their public calls and checks the text they give for each kind of
 * source: a request, a method of a target object, a constant or a JSON setting. The test functions
 * build a TestExtractor, give it the context its kind needs, such as a first id, a generator
 * object or JSON settings, and then call toString(). Failures are checked twice, by the text
 * returned and by the message a LogLineCatcher collected. The last three test functions cover the
 * customization settings object: its texts, the mapping between list index and mode, and its
 * change signals.
 */
#include "LogLineCatcher.h"
#include "LogTestHelpers.h"
#include "TestExtractor.h"

#include "LogNode.h"
#include "evadts/BaseEvadtsCustomizationSettings.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The target of the method extractors.
class Target : public QObject
{
    Q_OBJECT

public:
    // The extractor knows these methods by name only, so they must be Q_INVOKABLE to be found
    // through the meta-object.
    Q_INVOKABLE QString text() const { return QStringLiteral("hello"); }
    Q_INVOKABLE qint32 number() const { return -42; }
    Q_INVOKABLE QString twice(qint32 value) const { return QString::number(value * 2); }
    // Takes ten arguments, the largest number an extractor passes on; the rows with nine and
    // eleven arguments are built around it.
    Q_INVOKABLE qint32 sum(
        qint32 a, qint32 b, qint32 c, qint32 d, qint32 e, qint32 f, qint32 g, qint32 h, qint32 i, qint32 j) const
    {
        // Counted so that a test can tell a call that was refused from one that was made and whose
        // result was dropped.
        ++calls;
        return a + b + c + d + e + f + g + h + i + j;
    }
    // Neither a text nor a number.
    Q_INVOKABLE double ratio() const { return 0.5; }

    // Mutable because sum() is const.
    mutable int calls = 0;
};

using Mode = BaseEvadtsCustomizationSettings::EvadtsCustomizationMode;

// The machine's list of modes.
class Settings : public BaseEvadtsCustomizationSettings
{
public:
    using BaseEvadtsCustomizationSettings::setAvailableCustomizationModes;
};

} // namespace

class tst_EvadtsExtractors : public QObject
{
    Q_OBJECT

private slots:
    // Requests the log node once, ahead of the first test function and its catchers.
    void initTestCase() { LogNode::instance(); }
    void valueByKind_data();
    void valueByKind();
    void methodInvocation_data();
    void methodInvocation();
    void missingTarget();
    void badArgumentMode();
    void invalidKind();
    void nameAccessors_data();
    void nameAccessors();
    void blockNameOverride();
    void requestConstructor();
    void customizationTexts();
    void customizationModes();
    void changeSignals();
};

// Each row gives the kind, the length limit, the array index and the text expected. The kinds are
// plain numbers, which valueByKind() compares with the type the extractor reports.
void tst_EvadtsExtractors::valueByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<int>("arrayIndex");
    QTest::addColumn<QString>("value");

    // Request answers "Espresso Lungo" (14 characters); JSON reads module "m".
    QTest::newRow("request") << 0 << 0 << -1 << "Espresso Lungo";
    // The limit counts characters from the start: 8 keeps "Espresso" and drops " Lungo".
    QTest::newRow("request cut to 8") << 0 << 8 << -1 << "Espresso";
    // A limit above the 14 characters changes nothing and adds no padding.
    QTest::newRow("request longer limit") << 0 << 20 << -1 << "Espresso Lungo";
    // Only a limit above 0 cuts.
    QTest::newRow("request negative limit") << 0 << -3 << -1 << "Espresso Lungo";
    QTest::newRow("constant") << 2 << 0 << -1 << "V0/6";
    QTest::newRow("constant cut") << 2 << 2 << -1 << "V0";
    QTest::newRow("json key") << 3 << 0 << -1 << "17";
    // Two array entries carry Id 3, with the values b and c. The first one in the list wins.
    QTest::newRow("json array") << 3 << 0 << 3 << "b";
    // No entry has Id 9. The result is empty but must not be null, which valueByKind() checks
    // separately.
    QTest::newRow("json array no match") << 3 << 0 << 9 << "";
}

void tst_EvadtsExtractors::valueByKind()
{
    QFETCH(int, kind);
    QFETCH(int, maxLength);
    QFETCH(int, arrayIndex);
    QFETCH(QString, value);

    std::unique_ptr<TestExtractor> extractor;
    switch (kind) {
    case AbstractEvadtsExtr::ExtractorTypeRequest:
        extractor = requestExtractor(QStringLiteral("PA104"), { { 5, QStringLiteral("Espresso Lungo") } }, maxLength);
        // The prepared answer is filed under 5, so the extractor needs 5 as its first id to get
        // it.
        extractor->setFirstId(5);
        break;
    case AbstractEvadtsExtr::ExtractorTypeConstant:
        extractor = constantExtractor(QStringLiteral("DXS03"), QStringLiteral("V0/6"), maxLength);
        break;
    // Kind 3 ends up here; the type check after the switch would fail for a row with another
    // number.
    default:
        extractor = std::make_unique<TestExtractor>(QStringLiteral("SA201"), AbstractEvadtsExtr::ExtractorTypeJson,
            AbstractEvadtsExtr::_JsonValueDesc { QStringLiteral("m"), QStringLiteral("k"), 0 }, QString(), maxLength,
            BaseEvadtsCustomizationSettings::Off);
        // The outer map goes from module to its settings. Key "k" stands both beside the array and
        // inside its entries, so the array index decides which one is read: 17 with -1, and "b"
        // with 3.
        extractor->setJsonSettings({ { QStringLiteral("m"),
            QVariantMap { { QStringLiteral("k"), 17 },
                { QStringLiteral("array"),
                    QVariantList { QVariantMap { { "Id", 1 }, { "k", "a" } }, QVariantMap { { "Id", 3 }, { "k", "b" } },
                        QVariantMap { { "Id", 3 }, { "k", "c" } } } } } } });
        extractor->setArrayIndex(arrayIndex);
        break;
    }
    QCOMPARE(int(extractor->extractorType()), kind);
    QString const text = extractor->toString();
    QCOMPARE(text, value);
    // QCOMPARE treats a null QString and an empty one as equal, so null has to be ruled out on its
    // own.
    QVERIFY(!text.isNull());
    // The limit is reported as it was given, even the negative one that has no effect.
    QCOMPARE(extractor->maxLength(), maxLength);
}

// A row names the method, the arguments, the text expected and part of the one warning expected;
// an empty warning means that none may be logged.
void tst_EvadtsExtractors::methodInvocation_data()
{
    QTest::addColumn<QString>("method");
    // -2: no argument; -1: the vector; else the single argument.
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("vectorSize");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("warning");

    QTest::newRow("text") << "text" << -2 << 0 << "hello"
                          << "";
    QTest::newRow("integer") << "number" << -2 << 0 << "-42"
                             << "";
    QTest::newRow("one argument") << "twice" << 21 << 0 << "42"
                                  << "";
    QTest::newRow("ten arguments") << "sum" << -1 << 10 << "55"
                                   << "";
    // Too many arguments are refused before the call. The result is then empty, not the "Undefined
    // method" text of a call that failed.
    QTest::newRow("eleven arguments") << "sum" << -1 << 11 << ""
                                      << "virtual QString AbstractEvadtsExtr::toStringFromMethodWithArgs() Vector args "
                                         "size is larger than the maximum "
                                         "arguments supported by invokeMethod (size: 11)";
    QTest::newRow("missing method") << "nothing" << -2 << 0 << "Undefined method nothing"
                                    << "virtual QString AbstractEvadtsExtr::toStringFromMethod() : Failed in "
                                       "invokeMethod !";
    // The method exists but takes no argument. A wrong number of arguments looks the same to the
    // caller as a missing method.
    QTest::newRow("wrong argument count") << "text" << 3 << 0 << "Undefined method text"
                                          << ": Failed in invokeMethod !";
    // Nine is within the limit, so the call is tried and fails because sum() takes ten.
    QTest::newRow("nine for ten") << "sum" << -1 << 9 << "Undefined method sum"
                                  << "virtual QString AbstractEvadtsExtr::toStringFromMethodWithArgs() : Failed in "
                                     "invokeMethod !";
    // The method exists and takes no argument, but returns a double. A result that is neither a
    // text nor an integer counts as a failed call.
    QTest::newRow("neither text nor number") << "ratio" << -2 << 0 << "Undefined method ratio"
                                             << ": Failed in invokeMethod !";
}

void tst_EvadtsExtractors::methodInvocation()
{
    QFETCH(QString, method);
    QFETCH(int, argument);
    QFETCH(int, vectorSize);
    QFETCH(QString, value);
    QFETCH(QString, warning);

    std::unique_ptr<TestExtractor> extractor;
    if (argument == -2) {
        extractor = methodExtractor(QStringLiteral("CA1501"), method);
    } else if (argument == -1) {
        // Filled with 1 up to the size: for ten, 1 + 2 + ... + 10 gives the 55 of the row.
        QVector<int> arguments;
        for (int i = 1; i <= vectorSize; ++i)
            arguments.append(i);
        // A QVector as fourth argument selects the constructor for an argument list; the branch
        // below passes an int and gets the one for a single argument.
        extractor = std::make_unique<TestExtractor>(QStringLiteral("CA1501"), AbstractEvadtsExtr::ExtractorTypeMethod,
            method, arguments, QString(), 0, BaseEvadtsCustomizationSettings::Off);
    } else {
        extractor = std::make_unique<TestExtractor>(QStringLiteral("CA1501"), AbstractEvadtsExtr::ExtractorTypeMethod,
            method, argument, QString(), 0, BaseEvadtsCustomizationSettings::Off);
    }
    Target target;
    // Must come before toString(): without a generator even an existing method reads as undefined,
    // as missingTarget() shows.
    extractor->setGenerator(&target);
    LogLineCatcher catcher;
    QCOMPARE(extractor->toString(), value);
    QStringList const warnings = caughtMessages(catcher, LogLevel::Warning);
    if (warning.isEmpty()) {
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));
    } else {
        // A failed call leaves exactly one warning, whichever way it failed.
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().contains(warning), qPrintable(warnings.first()));
    }
    // Eleven arguments invoke nothing.
    if (vectorSize == 11)
        QCOMPARE(target.calls, 0);
}

// Covers an extractor without a generator, one whose generator has been destroyed, and one built
// with a kind its constructor does not accept.
void tst_EvadtsExtractors::missingTarget()
{
    auto extractor = methodExtractor(QStringLiteral("G8501"), QStringLiteral("text"));
    // Having no target gives the same text as having a target without the method.
    QCOMPARE(extractor->toString(), QStringLiteral("Undefined method text"));
    {
        // The inner scope destroys the target while the extractor lives on. The extractor must
        // notice this by itself, since nobody resets its generator.
        Target target;
        extractor->setGenerator(&target);
        QCOMPARE(extractor->toString(), QStringLiteral("hello"));
    }
    // A target that is gone is not called.
    QCOMPARE(extractor->generator(), nullptr);
    QCOMPARE(extractor->toString(), QStringLiteral("Undefined method text"));

    // A request type given to the value constructor is refused; the value is dropped.
    LogLineCatcher catcher;
    // The error is logged during construction, so the catcher above has to be created first.
    TestExtractor bad(QStringLiteral("PA101"), AbstractEvadtsExtr::ExtractorTypeRequest, QStringLiteral("x"), QString(),
        0, BaseEvadtsCustomizationSettings::Off);
    QStringList const errors = caughtMessages(catcher, LogLevel::Error);
    QVERIFY2(anyContains(errors,
                 QStringLiteral("void AbstractEvadtsExtr::init(QString, AbstractEvadtsExtr::ExtractorType, QString) : "
                                "Bad extractor type !")),
        qPrintable(errors.join('\n')));
    // The value "x" must not turn up as a method name or as a constant, and the extractor then
    // answers with a null text.
    QVERIFY(bad.methodName().isNull());
    QVERIFY(bad.constant().isNull());
    QVERIFY(bad.toString().isNull());
}

// The argument modes are 0 and 1 for the single call; the list's mode is none of them.
void tst_EvadtsExtractors::badArgumentMode()
{
    // Built with an argument list, the extractor holds the argument mode -1, which the path for
    // single calls does not know.
    TestExtractor extractor(QStringLiteral("CA1501"), AbstractEvadtsExtr::ExtractorTypeMethod, QStringLiteral("sum"),
        QVector<int> { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 }, QString(), 0, BaseEvadtsCustomizationSettings::Off);
    QCOMPARE(extractor.argumentMode(), -1);
    Target target;
    extractor.setGenerator(&target);
    LogLineCatcher catcher;
    // Calls the path for single calls directly. toString() would pick the one for argument lists,
    // as the last check of this function shows.
    QCOMPARE(extractor.toStringFromMethod(), QStringLiteral("Invalid args count for sum"));
    QCOMPARE(trimmedMessages(catcher, LogLevel::Warning),
        QStringList {
            QStringLiteral("virtual QString AbstractEvadtsExtr::toStringFromMethod() Bad number of arguments !") });
    // The mode is checked before the call, so the target is not touched.
    QCOMPARE(target.calls, 0);
    // The list itself still serves.
    QCOMPARE(extractor.toString(), QStringLiteral("55"));
}

// Passes 7, which is no extractor kind, to show that toString() itself has to cope with it.
void tst_EvadtsExtractors::invalidKind()
{
    // Only the JSON form takes its kind as given.
    TestExtractor extractor(QStringLiteral("SA201"), AbstractEvadtsExtr::ExtractorType(7),
        AbstractEvadtsExtr::_JsonValueDesc(QStringLiteral("m"), QStringLiteral("k"), QStringLiteral("dflt")), QString(),
        3, BaseEvadtsCustomizationSettings::Off);
    // The settings do hold a value for the key, so a null answer can only come from the kind and
    // not from missing data.
    extractor.setJsonSettings({ { QStringLiteral("m"), QVariantMap { { QStringLiteral("k"), 17 } } } });
    LogLineCatcher catcher;
    // Neither the stored 17 nor the default "dflt" may be returned.
    QVERIFY(extractor.toString().isNull());
    QCOMPARE(trimmedMessages(catcher, LogLevel::Error),
        QStringList { QStringLiteral("virtual QString AbstractEvadtsExtr::toString() Invalid extractor type !") });
}

// A name splits into three parts: the leading letters are the block name, the last two characters
// the data id, and the digits between them the block id. A part that cannot be read as a number
// gives 0.
void tst_EvadtsExtractors::nameAccessors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("blockName");
    QTest::addColumn<int>("blockId");
    QTest::addColumn<int>("dataId");

    QTest::newRow("PA101") << "PA101"
                           << "PA" << 1 << 1;
    // The split counts from the end: the last two digits, 01, are the data id, which leaves 15 for
    // the block.
    QTest::newRow("CA1501") << "CA1501"
                            << "CA" << 15 << 1;
    QTest::newRow("G8501") << "G8501"
                           << "G" << 85 << 1;
    // Nothing is left between the letters and the last two digits, so the block id is 0.
    QTest::newRow("DXS01") << "DXS01"
                           << "DXS" << 0 << 1;
    QTest::newRow("SE02") << "SE02"
                          << "SE" << 0 << 2;
    // The data id keeps both digits: 10 here, with block 1.
    QTest::newRow("EA110") << "EA110"
                           << "EA" << 1 << 10;
    // The last two characters are "T1", which is no number, so the data id is 0; the 1 is not
    // taken for the block either.
    QTest::newRow("short ST1") << "ST1"
                               << "ST" << 0 << 0;
    // Without a leading letter the block name is null and the block id 0, yet the data id is still
    // read from the end.
    QTest::newRow("digit first") << "1PA01" << QString() << 0 << 1;
    // With no digits the whole name is the block name, including the two characters looked at for
    // the data id.
    QTest::newRow("no digits") << "DXSAB"
                               << "DXSAB" << 0 << 0;
    QTest::newRow("empty") << "" << QString() << 0 << 0;
    // The block number's digits are read as one, wherever they stand; more than an int holds read as 0.
    QTest::newRow("digits apart") << "PA1X2Y01"
                                  << "PA" << 12 << 1;
    // Without the closing 01 this is 2147483647, the largest value of a 32-bit int; the next row
    // is one higher and no longer fits.
    QTest::newRow("largest block number") << "PA214748364701"
                                          << "PA" << 2147483647 << 1;
    QTest::newRow("block number too large") << "PA214748364801"
                                            << "PA" << 0 << 1;
    // The value counts, not the number of digits: twelve digits with leading zeros still read as
    // 7.
    QTest::newRow("leading zeros") << "PA00000000000701"
                                   << "PA" << 7 << 1;
}

void tst_EvadtsExtractors::nameAccessors()
{
    QFETCH(QString, name);
    QFETCH(QString, blockName);
    QFETCH(int, blockId);
    QFETCH(int, dataId);

    auto extractor = constantExtractor(name, QStringLiteral("x"));
    QCOMPARE(extractor->name(), name);
    QCOMPARE(extractor->blockName(), blockName);
    // The comparison above cannot tell null from empty; the rows with a digit first and with an
    // empty name expect null.
    QCOMPARE(extractor->blockName().isNull(), blockName.isNull());
    QCOMPARE(extractor->blockId(), blockId);
    QCOMPARE(extractor->dataId(), dataId);
    QVERIFY(!extractor->description().isNull());
}

// Follows one extractor through the states of its override: none, a text, an empty text, and none
// again.
void tst_EvadtsExtractors::blockNameOverride()
{
    auto extractor = constantExtractor(QStringLiteral("PA701"), QStringLiteral("x"));
    QVERIFY(extractor->blockNameOverride().isNull());
    extractor->setBlockNameOverride(QStringLiteral("LA"));
    QCOMPARE(extractor->blockName(), QStringLiteral("LA"));
    // Numbers still come from the name.
    QCOMPARE(extractor->blockId(), 7);
    QCOMPARE(extractor->dataId(), 1);
    // An empty override is one; a null one is none.
    extractor->setBlockNameOverride(QStringLiteral(""));
    QCOMPARE(extractor->blockName(), QStringLiteral(""));
    QVERIFY(!extractor->blockName().isNull());
    // Setting a null override takes it away, and the block name comes from the extractor's name
    // again.
    extractor->setBlockNameOverride(QString());
    QCOMPARE(extractor->blockName(), QStringLiteral("PA"));
}

// Checks that each argument of the long request constructor arrives in its own accessor; several
// are plain strings that could easily be swapped.
void tst_EvadtsExtractors::requestConstructor()
{
    TestExtractor extractor(QStringLiteral("VA101"), AbstractEvadtsExtr::TypeSum, QStringLiteral("Evadts_Global_Vends"),
        QStringLiteral("Value"), EvadtsReq(QStringLiteral("Type"), 1, QStringLiteral("Resettable"), 0),
        QStringLiteral("Paid vends"), 0, BaseEvadtsCustomizationSettings::Hallvik);
    QCOMPARE(extractor.extractorType(), AbstractEvadtsExtr::ExtractorTypeRequest);
    QCOMPARE(extractor.requestType(), AbstractEvadtsExtr::TypeSum);
    QCOMPARE(extractor.tableName(), QStringLiteral("Evadts_Global_Vends"));
    QCOMPARE(extractor.columnName(), QStringLiteral("Value"));
    // The request's name and value pairs come back as a map. QVariantMap sorts by key, so the
    // order in which they were given does not matter.
    QCOMPARE(extractor.request().values(),
        (QVariantMap { { QStringLiteral("Type"), 1 }, { QStringLiteral("Resettable"), 0 } }));
    QCOMPARE(extractor.description(), QStringLiteral("Paid vends"));
    QCOMPARE(extractor.customizationMode(), BaseEvadtsCustomizationSettings::Hallvik);
    // The request context starts empty.
    QCOMPARE(extractor.firstId(), -1);
    QCOMPARE(extractor.secondId(), -1);
    QCOMPARE(extractor.priceListNumber(), -1);
    QCOMPARE(extractor.arrayIndex(), -1);
    QVERIFY(extractor.paymentDevice().isNull());
    QVERIFY(extractor.firstName().isNull());
    QVERIFY(extractor.secondName().isNull());
    // Every other constructor asks for the default request kind.
    QCOMPARE(constantExtractor(QStringLiteral("ST01"), QStringLiteral("001"))->requestType(),
        AbstractEvadtsExtr::TypeDefault);
}

void tst_EvadtsExtractors::customizationTexts()
{
    Settings settings;
    QCOMPARE(settings.evadtsCustomizationModeToString(BaseEvadtsCustomizationSettings::Pa7ToLa1),
        QStringLiteral("LA cash and 4 cashless list"));
    QCOMPARE(settings.evadtsCustomizationModeToString(BaseEvadtsCustomizationSettings::Pa7ToLa1CashLess1_2),
        QStringLiteral("LA list cashless 1-2"));
    // 5 has no text, and the answer is null rather than a placeholder.
    QVERIFY(settings.evadtsCustomizationModeToString(Mode(5)).isNull());
    QCOMPARE(settings.evadtsResetModeModel(), (QStringList { "Auto mode", "Save mode" }));
    // Reads the same list through its property name, which is looked up at run time; a renamed
    // property would still compile and only fail here.
    QCOMPARE(settings.property("evadtsResetModeModel").toStringList(), (QStringList { "Auto mode", "Save mode" }));
    // The display list stays empty until the available modes are set.
    QVERIFY(settings.customizationModeModelStrings().isEmpty());

    // The spy must be connected before the modes are set, or the signal would be missed.
    QSignalSpy texts(&settings, &BaseEvadtsCustomizationSettings::updateCustomizationModeTrad);
    // Listed in ascending order; the display list follows the enumeration.
    settings.setAvailableCustomizationModes({ BaseEvadtsCustomizationSettings::Off,
        BaseEvadtsCustomizationSettings::Pux_Ira, BaseEvadtsCustomizationSettings::Pa7ToLa1CashLess1_2 });
    QCOMPARE(texts.count(), 1);
    QCOMPARE(settings.property("customizationModeModelStrings").toStringList(),
        (QStringList { "Off", "Pux_Ira", "LA list cashless 1-2" }));
}

// Checks the defaults and the mapping between the position in the list of available modes and the
// mode itself.
void tst_EvadtsExtractors::customizationModes()
{
    Settings settings;
    QCOMPARE(settings.customizationMode(), BaseEvadtsCustomizationSettings::Off);
    QCOMPARE(settings.evadtsResetMode(), BaseEvadtsCustomizationSettings::AutoResetMode);
    settings.setAvailableCustomizationModes({ BaseEvadtsCustomizationSettings::Off,
        BaseEvadtsCustomizationSettings::Hallvik, BaseEvadtsCustomizationSettings::Pa7ToLa1 });
    // Index and mode, both ways.
    QList<Mode> const modes = settings.availableCustomizationModes();
    // Goes there and back for each entry, so index and mode must be exact inverses inside the
    // list.
    for (int index = 0; index < modes.size(); ++index) {
        QCOMPARE(settings.customizationModeFromIndex(index), modes.at(index));
        QCOMPARE(settings.customizationIndexFromMode(modes.at(index)), index);
    }
    // Pux_Ira is a valid mode but not in the list set above, so it has no index.
    QCOMPARE(settings.customizationIndexFromMode(BaseEvadtsCustomizationSettings::Pux_Ira), -1);
    // Three modes have the indexes 0 to 2, so 3 is just past the end. Off is also the mode at
    // index 0, so the answer alone does not show that an index was out of range.
    QCOMPARE(settings.customizationModeFromIndex(3), BaseEvadtsCustomizationSettings::Off);
    QCOMPARE(settings.customizationModeFromIndex(-1), BaseEvadtsCustomizationSettings::Off);
}

// A change signal belongs to a changed value, not to each call of a setter.
void tst_EvadtsExtractors::changeSignals()
{
    Settings settings;
    QSignalSpy mode(&settings, &BaseEvadtsCustomizationSettings::customizationModeChanged);
    QSignalSpy reset(&settings, &BaseEvadtsCustomizationSettings::evadtsResetModeChanged);
    // Both values are already the defaults, so neither setter may emit.
    settings.setCustomizationMode(BaseEvadtsCustomizationSettings::Off);
    settings.setEvadtsResetMode(BaseEvadtsCustomizationSettings::AutoResetMode);
    QCOMPARE(mode.count(), 0);
    QCOMPARE(reset.count(), 0);
    // The first change goes through the property as an int; setProperty() returns true only if the
    // property exists and takes the value. The setter call after it repeats the same mode and must
    // stay silent.
    QVERIFY(settings.setProperty("customizationMode", int(BaseEvadtsCustomizationSettings::Hallvik)));
    settings.setCustomizationMode(BaseEvadtsCustomizationSettings::Hallvik);
    settings.setEvadtsResetMode(BaseEvadtsCustomizationSettings::SaveMode);
    settings.setEvadtsResetMode(BaseEvadtsCustomizationSettings::SaveMode);
    // Two writes each, but only the first of them changed the value.
    QCOMPARE(mode.count(), 1);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(settings.customizationMode(), BaseEvadtsCustomizationSettings::Hallvik);
    QCOMPARE(settings.evadtsResetMode(), BaseEvadtsCustomizationSettings::SaveMode);
}

// Supplies main() without a GUI application; the signals here are received directly and need no
// window system.
QTEST_GUILESS_MAIN(tst_EvadtsExtractors)

#include "tst_evadtsextractors.moc"
