/*
 * Checks the values of a cup type, how it tracks changes not yet stored, and the settings that
 * decide how cup types are shown. Setters are watched through the signals they emit, in order,
 * because the status, the translated name and the millilitres follow from them. Further tests read
 * and write the same values as roles of a ListModel, and a QML list binds that model and the
 * settings together. The cup types in those lists belong to a parent object, so the model is
 * emptied without deleting them.
 */
#include "GuiTestMain.h"
#include "LogCatcher.h"
#include "QmlWarningCollector.h"

#include "configuration/CupType.h"
#include "configuration/CupTypeSettings.h"
#include "datamodels/ListModel.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <climits>
#include <memory>

namespace {

// Answers user data of the cup types only: the context and disambiguation the system translator keys on.
class UserDataTranslator : public QTranslator
{
public:
    // Puts the source text in brackets, so "Mug" becomes "[Mug]" and a translated text is told
    // apart at a glance. A null string means no translation, and Qt then falls back to the source
    // text.
    QString translate(char const *context, char const *sourceText, char const *disambiguation, int) const override
    {
        // qstrcmp() accepts null pointers, so a call without a disambiguation is simply no match.
        if (qstrcmp(context, "CupType") != 0 || qstrcmp(disambiguation, "$User:CupType") != 0)
            return QString();
        return QStringLiteral("[%1]").arg(QString::fromUtf8(sourceText));
    }
    // installTranslator() returns false for an empty translator, and a QTranslator that has loaded
    // no file counts as empty.
    bool isEmpty() const override { return false; }
};

// The names of the signals an object emits, in order.
class SignalRecorder
{
public:
    // The lambda takes no arguments, so a signal with any parameters can be watched. It captures
    // this without a context object, so a watched object must not emit once the recorder is gone.
    template <typename Object, typename Signal> void watch(Object *object, Signal signal, QString const &name)
    {
        QObject::connect(object, signal, [this, name] { emitted.append(name); });
    }

    // Tests clear it between steps, so that a comparison covers the last step alone.
    QStringList emitted;
};

} // namespace

class TestCupType : public QObject
{
    Q_OBJECT

private slots:
    void constructors();
    void ouncesToMillilitres_data();
    void ouncesToMillilitres();
    void settersMarkModifiedOnChangeOnly_data();
    void settersMarkModifiedOnChangeOnly();
    void newCupTypeStaysNew();
    void copyKeepsStatus_data();
    void copyKeepsStatus();
    void copyOfNothing();
    void translatedName();
    void listRoles_data();
    void listRoles();
    void shownInQmlList();

    void cupTypeSettingsDefaults();
    void visibility_data();
    void visibility();
    void units_data();
    void units();
};

void TestCupType::constructors()
{
    CupType empty;
    QVERIFY(empty.name().isEmpty());
    QVERIFY(empty.iconSource().isEmpty());
    QCOMPARE(empty.maximumQuantity(), 0);
    // The id -1 marks a cup type that has no database row yet.
    QCOMPARE(empty.dbId(), -1);
    QCOMPARE(empty.status(), DatabaseObject::NotModified);

    QObject owner;
    // The parent deletes it at the end of the test.
    auto *cup = new CupType(QStringLiteral("Large"), 12, &owner);
    QCOMPARE(cup->parent(), &owner);
    QCOMPARE(cup->name(), QStringLiteral("Large"));
    QCOMPARE(cup->maximumQuantity(), 12);
    QVERIFY(cup->iconSource().isEmpty());
    // Values given to the constructor are the starting point and not a change, unlike the same
    // values given to the setters.
    QCOMPARE(cup->status(), DatabaseObject::NotModified);
}

void TestCupType::ouncesToMillilitres_data()
{
    QTest::addColumn<int>("ounces");
    QTest::addColumn<int>("millilitres");

    // The rows fit a factor of 29.57 with the fraction cut off, not rounded: 8 oz are 236.56 and
    // give 236, 7 oz are 206.99 and give 206, and 100 oz are exactly 2957.
    QTest::newRow("8 oz") << 8 << 236;
    QTest::newRow("10 oz") << 10 << 295;
    QTest::newRow("12 oz, just below 355") << 12 << 354;
    QTest::newRow("7 oz, just below 207") << 7 << 206;
    QTest::newRow("100 oz, exact") << 100 << 2957;
    QTest::newRow("none") << 0 << 0;
    // -29.57 becomes -29; rounding down would give -30.
    QTest::newRow("negative, toward zero") << -1 << -29;
    // Beyond an int in millilitres: the answer saturates instead of overflowing.
    QTest::newRow("largest") << INT_MAX << INT_MAX;
    QTest::newRow("smallest") << INT_MIN << INT_MIN;
}

void TestCupType::ouncesToMillilitres()
{
    QFETCH(int, ounces);
    QFETCH(int, millilitres);

    CupType cup(QStringLiteral("Cup"), ounces);
    QCOMPARE(cup.maximumQuantityMl(), millilitres);
    // The property has to give the same value as the getter, since QML reads the property.
    QCOMPARE(cup.property("maximumQuantityMl").toInt(), millilitres);
}

void TestCupType::settersMarkModifiedOnChangeOnly_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QStringList>("signalNames");

    // The order in the list counts: the value's own signal comes first, then the change of the
    // status.
    QTest::newRow("name") << QByteArray("name") << QVariant(QStringLiteral("Medium"))
                          << QStringList { "nameChanged", "statusChanged" };
    QTest::newRow("icon") << QByteArray("iconSource") << QVariant(QUrl("image://cuptypesimage/3.0"))
                          << QStringList { "iconSourceChanged", "statusChanged" };
    QTest::newRow("quantity") << QByteArray("maximumQuantity") << QVariant(16)
                              << QStringList { "maximumQuantityChanged", "statusChanged" };
}

void TestCupType::settersMarkModifiedOnChangeOnly()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QStringList, signalNames);

    CupType cup(QStringLiteral("Small"), 8);
    SignalRecorder recorder;
    recorder.watch(&cup, &CupType::nameChanged, "nameChanged");
    recorder.watch(&cup, &CupType::iconSourceChanged, "iconSourceChanged");
    recorder.watch(&cup, &CupType::maximumQuantityChanged, "maximumQuantityChanged");
    recorder.watch(&cup, &CupType::statusChanged, "statusChanged");

    QVERIFY(cup.setProperty(property.constData(), value));
    // Read back by name as well, so the row covers the property's getter along with its setter.
    QCOMPARE(cup.property(property.constData()), value);
    QCOMPARE(recorder.emitted, signalNames);
    QCOMPARE(cup.status(), DatabaseObject::Modified);

    // The same value again changes nothing, also after the object was stored.
    cup.setStatus(DatabaseObject::NotModified);
    // Storing is imitated by setting the status, which can emit statusChanged itself, so the
    // record is emptied after it.
    recorder.emitted.clear();
    QVERIFY(cup.setProperty(property.constData(), value));
    QVERIFY(recorder.emitted.isEmpty());
    QCOMPARE(cup.status(), DatabaseObject::NotModified);
}

// New is stronger than Modified: an edit before the first save must not hide that the cup type has
// no stored version yet.
void TestCupType::newCupTypeStaysNew()
{
    CupType cup;
    cup.setStatus(DatabaseObject::New);
    cup.setName(QStringLiteral("Tall"));
    cup.setMaximumQuantity(14);
    QCOMPARE(cup.status(), DatabaseObject::New);
    // Both derived values follow their source's signal.
    QSignalSpy names(&cup, &CupType::nameChanged);
    // The millilitres have no signal of their own here; a reader has to follow the one for ounces,
    // as the translated name follows the name.
    QSignalSpy quantities(&cup, &CupType::maximumQuantityChanged);
    cup.setName(QStringLiteral("Grande"));
    cup.setMaximumQuantity(16);
    QCOMPARE(names.count(), 1);
    QCOMPARE(quantities.count(), 1);
    QCOMPARE(cup.translatedName(), QStringLiteral("Grande"));
    // 16 oz are 473.12 ml, cut to 473.
    QCOMPARE(cup.maximumQuantityMl(), 473);
}

void TestCupType::copyKeepsStatus_data()
{
    QTest::addColumn<bool>("differs");

    QTest::newRow("different values") << true;
    QTest::newRow("same values") << false;
}

// copy() takes over the name, icon and quantity, but neither the source's status nor its id. Its
// signals are emitted for values that differ and left out for equal ones.
void TestCupType::copyKeepsStatus()
{
    QFETCH(bool, differs);

    CupType source(QStringLiteral("Medium"), 10);
    // The setter leaves the source Modified, so the test can tell whether that status spreads to
    // the target.
    source.setIconSource(QUrl("image://cuptypesimage/2.1"));
    CupType target;
    // For the row with equal values a first copy makes both alike before the recorder listens, so
    // the copy measured below has nothing to change.
    if (!differs) {
        target.copy(&source);
        QCOMPARE(target.status(), DatabaseObject::NotModified);
    }
    target.setDbId(7);
    SignalRecorder recorder;
    recorder.watch(&target, &CupType::nameChanged, "nameChanged");
    recorder.watch(&target, &CupType::iconSourceChanged, "iconSourceChanged");
    recorder.watch(&target, &CupType::maximumQuantityChanged, "maximumQuantityChanged");

    target.copy(&source);
    QStringList const all { "nameChanged", "iconSourceChanged", "maximumQuantityChanged" };
    QCOMPARE(recorder.emitted, differs ? all : QStringList());
    QCOMPARE(target.name(), source.name());
    QCOMPARE(target.iconSource(), source.iconSource());
    QCOMPARE(target.maximumQuantity(), 10);
    // Three values may have changed, yet the target does not count as edited, which is where
    // copy() differs from calling the setters.
    QCOMPARE(target.status(), DatabaseObject::NotModified);
    // The id names the target's own row, so it has to survive the copy.
    QCOMPARE(target.dbId(), 7);
    // The source is left as it was.
    QCOMPARE(source.status(), DatabaseObject::Modified);
}

void TestCupType::copyOfNothing()
{
    CupType cup(QStringLiteral("Small"), 8);
    // The icon setter makes the cup type Modified, which is the status expected to be untouched at
    // the end.
    cup.setIconSource(QUrl("image://cuptypesimage/1.0"));
    LogCatcher catcher;
    cup.copy(nullptr);
    // A null source is reported in the log and otherwise ignored.
    QVERIFY(catcher.contains(QStringLiteral("No cup type to copy")));
    QCOMPARE(cup.name(), QStringLiteral("Small"));
    QCOMPARE(cup.maximumQuantity(), 8);
    QCOMPARE(cup.status(), DatabaseObject::Modified);
}

void TestCupType::translatedName()
{
    CupType cup(QStringLiteral("Espresso cup"), 3);
    // Without a translator the name comes back as it is.
    QCOMPARE(cup.translatedName(), QStringLiteral("Espresso cup"));

    UserDataTranslator translator;
    QSignalSpy names(&cup, &CupType::nameChanged);
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // The text is looked up when it is read and not stored, so the new translator takes effect
    // without touching the cup type.
    QCOMPARE(cup.translatedName(), QStringLiteral("[Espresso cup]"));
    QCOMPARE(cup.property("translatedName").toString(), QStringLiteral("[Espresso cup]"));
    cup.setName(QStringLiteral("Mug"));
    // Only the new name was announced: installing the translator emitted nothing from the cup
    // type.
    QCOMPARE(names.count(), 1);
    QCOMPARE(cup.translatedName(), QStringLiteral("[Mug]"));
    // Removed before the last check, which shows the plain name again, and before the translator
    // goes out of scope.
    QVERIFY(QCoreApplication::removeTranslator(&translator));
    QCOMPARE(cup.translatedName(), QStringLiteral("Mug"));
}

void TestCupType::listRoles_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QByteArray>("roleName");
    QTest::addColumn<QVariant>("value");
    // Tells whether setData() accepts the value. For a refused value the last column holds what
    // the cup type had before, such as 8 oz and its 236 ml.
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QVariant>("after");

    // The value written equals the id already there, so the refusal shows in the result, the
    // status and the missing dataChanged, not in the value.
    QTest::newRow("id") << int(CupType::IdRole) << QByteArray("dbId") << QVariant(3) << false << QVariant(3);
    QTest::newRow("name") << int(CupType::NameRole) << QByteArray("name") << QVariant(QStringLiteral("Mug")) << true
                          << QVariant(QStringLiteral("Mug"));
    QTest::newRow("translated name") << int(CupType::TranslatedNameRole) << QByteArray("translatedName")
                                     << QVariant(QStringLiteral("Mug")) << false << QVariant(QStringLiteral("Small"));
    QTest::newRow("icon") << int(CupType::IconSourceRole) << QByteArray("iconSource")
                          << QVariant(QUrl("image://cuptypesimage/3.1")) << true
                          << QVariant(QUrl("image://cuptypesimage/3.1"));
    QTest::newRow("quantity") << int(CupType::MaximumQuantityRole) << QByteArray("maximumQuantity") << QVariant(10)
                              << true << QVariant(10);
    // The role can be written, but text that is no number is refused as a whole and not taken as
    // 0, so 8 stays.
    QTest::newRow("quantity not a number") << int(CupType::MaximumQuantityRole) << QByteArray("maximumQuantity")
                                           << QVariant(QStringLiteral("big")) << false << QVariant(8);
    QTest::newRow("millilitres") << int(CupType::MaximumQuantityMlRole) << QByteArray("maximumQuantityMl")
                                 << QVariant(500) << false << QVariant(236);
}

void TestCupType::listRoles()
{
    QFETCH(int, role);
    QFETCH(QByteArray, roleName);
    QFETCH(QVariant, value);
    QFETCH(bool, writable);
    QFETCH(QVariant, after);

    QObject configuration;
    auto *cup = new CupType(QStringLiteral("Small"), 8, &configuration);
    cup->setDbId(3);
    // The CupType passed here is not a row of the list: the cup appended next is found at index 0.
    ListModel cupTypes(new CupType);
    cupTypes.appendRow(cup);
    QCOMPARE(cupTypes.roleNames().value(role), roleName);

    // Created after the row was appended, so it counts what the write causes.
    QSignalSpy rows(&cupTypes, &QAbstractItemModel::dataChanged);
    QCOMPARE(cupTypes.setData(cupTypes.index(0), value, role), writable);
    QCOMPARE(cupTypes.data(cupTypes.index(0), role), after);
    QCOMPARE(cup->status(), writable ? DatabaseObject::Modified : DatabaseObject::NotModified);
    // The views hear of a write exactly when it was accepted.
    QCOMPARE(rows.isEmpty(), !writable);
    // The row belongs to the configuration object, so the model gives it up without deleting it;
    // otherwise it would have two owners.
    cupTypes.clearNoDelete();
}

void TestCupType::shownInQmlList()
{
    QObject configuration; // owns the cup types, as the loaded configuration does
    // A QPointer turns null when its object is deleted, which lets the end of the test see whether
    // the cup types outlived the model and the engine.
    QPointer<CupType> small = new CupType(QStringLiteral("Small"), 8, &configuration);
    QPointer<CupType> medium = new CupType(QStringLiteral("Medium"), 10, &configuration);
    CupTypeSettings cupTypeSettings;
    cupTypeSettings.setNameVisible(true);

    // Lives outside the block, so that warnings from the teardown are caught as well.
    QmlWarningCollector warnings;
    {
        ListModel cupTypes(new CupType);
        cupTypes.appendRow(small);
        cupTypes.appendRow(medium);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty("cupTypes", &cupTypes);
        engine.rootContext()->setContextProperty("cupTypeSettings", &cupTypeSettings);
        QQmlComponent component(&engine);
        // The delegate reads the cup type's values as roles of the model. Its own property shown
        // keeps the setting's value, because visible, when read back, also depends on the item's
        // parents. The height leaves room for both rows, so the view creates an item for each.
        component.setData(R"(
            import QtQuick 2.15
            ListView {
                width: 200; height: 400
                model: cupTypes
                property string units: cupTypeSettings.units.join(",")
                property string firstName: count > 0 ? cupTypes.get(0).translatedName : ""
                delegate: Text {
                    property bool shown: cupTypeSettings.visibleInCustomizationScreen
                    visible: shown
                    text: (cupTypeSettings.nameVisible ? translatedName + " " : "")
                          + (cupTypeSettings.currentUnitToString === "ml" ? maximumQuantityMl : maximumQuantity)
                          + " " + cupTypeSettings.currentUnitToString
                }
            })",
            QUrl("qrc:/CupTypes.qml"));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *view = qobject_cast<QQuickItem *>(root.get());
        QCOMPARE(view->property("count").toInt(), 2);
        // Without a window nothing polishes the view: it lays out its rows when asked.
        auto rowTexts = [view] {
            QMetaObject::invokeMethod(view, "forceLayout");
            QStringList texts;
            for (int row = 0; row < 2; ++row) {
                QQuickItem *item = nullptr;
                QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
                // A row without an item and a hidden row both give a null text, so the comparisons
                // below need no separate check of visibility.
                texts.append(item && item->property("shown").toBool() ? item->property("text").toString() : QString());
            }
            return texts;
        };
        QCOMPARE(rowTexts(), (QStringList { "Small 8 oz", "Medium 10 oz" }));
        QCOMPARE(view->property("units").toString(), QStringLiteral("oz,ml"));
        QCOMPARE(view->property("firstName").toString(), QStringLiteral("Small"));

        // The settings and the cup types' own changes reach the rows.
        cupTypeSettings.setUnit(CupTypeSettings::ml);
        // Both rows follow the one setting: 236.56 is cut to 236 and 295.7 to 295.
        QCOMPARE(rowTexts(), (QStringList { "Small 236 ml", "Medium 295 ml" }));
        small->setName(QStringLiteral("Tall"));
        QCOMPARE(rowTexts(), (QStringList { "Tall 236 ml", "Medium 295 ml" }));
        small->setMaximumQuantity(12);
        QCOMPARE(rowTexts(), (QStringList { "Tall 354 ml", "Medium 295 ml" }));
        cupTypeSettings.setNameVisible(false);
        // With neither name nor icon to show, the derived visibility turns false and both rows
        // vanish.
        QCOMPARE(rowTexts(), (QStringList { QString(), QString() }));
        cupTypeSettings.setIconVisible(true);
        // The icon alone brings the rows back, but the text stays without the name.
        QCOMPARE(rowTexts(), (QStringList { "354 ml", "295 ml" }));

        // The configuration empties its list models without deleting the cup types.
        root.reset();
        // Run after the view is gone, so nothing still refers to the cup type that get(0) gave to
        // QML. Objects with a parent are not deleted by the JavaScript collector, and the checks
        // below confirm it.
        engine.collectGarbage();
        cupTypes.clearNoDelete();
    }
    // Carries out pending deferred deletions now, so a cup type scheduled for deletion would be
    // gone before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(small);
    QVERIFY(medium);
    QCOMPARE(small->parent(), &configuration);
    QCOMPARE(small->name(), QStringLiteral("Tall"));
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.text()));
}

void TestCupType::cupTypeSettingsDefaults()
{
    CupTypeSettings settings;
    QCOMPARE(settings.dbId(), -1);
    QVERIFY(!settings.iconVisible());
    QVERIFY(!settings.nameVisible());
    QCOMPARE(settings.unit(), CupTypeSettings::oz);
    QVERIFY(!settings.visibleInCustomizationScreen());
    QCOMPARE(settings.currentUnitToString(), QStringLiteral("oz"));

    QSignalSpy ids(&settings, &CupTypeSettings::dbIdChanged);
    settings.setDbId(4);
    settings.setDbId(4);
    // The second call sets the same id and stays silent.
    QCOMPARE(ids.count(), 1);
    QCOMPARE(settings.property("dbId").toInt(), 4);
}

void TestCupType::visibility_data()
{
    QTest::addColumn<bool>("iconFirst");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("name");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QStringList>("signalNames");

    QStringList const nameOn { "nameVisibleChanged", "visibleInCustomizationScreenChanged" };
    QStringList const iconOn { "iconVisibleChanged", "visibleInCustomizationScreenChanged" };
    QTest::newRow("name only") << false << false << true << true << nameOn;
    QTest::newRow("icon only") << true << true << false << true << iconOn;
    // The derived signal is listed twice: it follows each of the two settings, even when the
    // second one leaves the result true.
    QTest::newRow("both, icon first") << true << true << true << true << iconOn + nameOn;
    QTest::newRow("both, name first") << false << true << true << true << nameOn + iconOn;
    // Both settings start as false, so setting false emits nothing.
    QTest::newRow("neither") << true << false << false << false << QStringList();
}

void TestCupType::visibility()
{
    QFETCH(bool, iconFirst);
    QFETCH(bool, icon);
    QFETCH(bool, name);
    QFETCH(bool, visible);
    QFETCH(QStringList, signalNames);

    CupTypeSettings settings;
    SignalRecorder recorder;
    recorder.watch(&settings, &CupTypeSettings::iconVisibleChanged, "iconVisibleChanged");
    recorder.watch(&settings, &CupTypeSettings::nameVisibleChanged, "nameVisibleChanged");
    recorder.watch(
        &settings, &CupTypeSettings::visibleInCustomizationScreenChanged, "visibleInCustomizationScreenChanged");

    // The two orders lead to the same result but to a different order of signals, which the row
    // spells out.
    if (iconFirst) {
        settings.setIconVisible(icon);
        settings.setNameVisible(name);
    } else {
        settings.setNameVisible(name);
        settings.setIconVisible(icon);
    }
    QCOMPARE(recorder.emitted, signalNames);
    QCOMPARE(settings.visibleInCustomizationScreen(), visible);
    QCOMPARE(settings.property("visibleInCustomizationScreen").toBool(), visible);

    // Hiding what was shown brings the derived value back to false.
    settings.setIconVisible(false);
    settings.setNameVisible(false);
    QVERIFY(!settings.visibleInCustomizationScreen());
}

void TestCupType::units_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("text");

    QTest::newRow("oz") << int(CupTypeSettings::oz) << "oz";
    QTest::newRow("ml") << int(CupTypeSettings::ml) << "ml";
    // Numbers outside the two units give an empty text and no default unit.
    QTest::newRow("beyond") << 2 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestCupType::units()
{
    QFETCH(int, unit);
    QFETCH(QString, text);

    CupTypeSettings settings;
    QCOMPARE(settings.units(), (QStringList { "oz", "ml" }));
    QCOMPARE(settings.unitToString(static_cast<CupTypeSettings::Unit>(unit)), text);

    QSignalSpy units(&settings, &CupTypeSettings::unitChanged);
    // The settings start with oz, so the first call is the one change and the second repeats it.
    settings.setUnit(CupTypeSettings::ml);
    settings.setUnit(CupTypeSettings::ml);
    QCOMPARE(units.count(), 1);
    QCOMPARE(settings.currentUnitToString(), QStringLiteral("ml"));
    QCOMPARE(settings.property("currentUnitToString").toString(), QStringLiteral("ml"));
}

// Uses the GUI test main, as the QML list creates Qt Quick items, which need a GUI application.
ZT_GUI_TEST_MAIN(TestCupType)

#include "tst_cuptype.moc"
