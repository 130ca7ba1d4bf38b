/*
 * Drives the real QML slider inside a running customer package window and checks it through named
 * child items and the values it writes. One package fixture, started in initTestCase(), serves the
 * whole run. A test makes a RecipeCustomization, sliderFor() binds a new slider to it, or
 * preview() loads one from plain values, and place() puts it in the window and waits for a frame.
 * Mouse events then go to window points from touchPoint(), and results are read from the slider's
 * "current" property and the customisation's value. What the helpers create collects in m_created,
 * which cleanup() empties after each test before it looks for warnings.
 */
#include "CustomerPackageFixture.h"
#include "QmlEvaluate.h"

#include "BeveragesEditor.h"
#include "PlatformEnvironment.h"

#include "guimodule/GuiManager.h"
#include "product/CustomizationChoice.h"
#include "product/RecipeCustomization.h"

#include <QColor>
#include <QFont>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

// Shared by sliderFor() and preview(), so the product page form and the preview form are tested on
// the same QML source.
QString const SliderUrl = QStringLiteral("qrc:/view/pages/elements/CustomizationSlider.qml");

using Type = RecipeCustomization::CustomizationType;

} // namespace

// The customisation slider: its choice sets, the layout of its row, touches and drags that choose a value, the
// faded unavailable slider, and the beverage editor's passive preview loaded at the slider's address.
class TestSlider : public QObject
{
    Q_OBJECT

private slots:
    // QTest finds these slots by name: initTestCase() and cleanupTestCase() run once around the
    // whole run, cleanup() after each test function and each of its data rows. A slot ending in
    // _data supplies the rows for the slot of the same name, so the two must be renamed together.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void choiceSets_data();
    void choiceSets();
    void syrupChoiceOffersTheEditorsSyrupCanisters_data();
    void syrupChoiceOffersTheEditorsSyrupCanisters();
    void layoutPositions_data();
    void layoutPositions();
    void touchChoosesTheTouchedChoice_data();
    void touchChoosesTheTouchedChoice();
    void dragMovesTheCursorFromEntryToEntry();
    void touchWithoutAChoiceIsIgnored();
    void cupTypeBigSmallWritesTheFirstChoice();
    void unavailableSliderIsFadedAndFixed();
    void previewIsPassiveWithItsOwnValues();

private:
    // Items made in this root context use the application's own engine and see its context
    // properties, such as beveragesEditor, which the syrup test compares with the real editor.
    QQmlContext *context() const { return m_package->root().environment()->rootContext(); }
    // A slider as the product page makes it, bound to the customisation, placed in the window above everything.
    QQuickItem *sliderFor(RecipeCustomization *customization);
    // The beverage editor's preview: a loader given the slider's address and the preview's own values.
    QQuickItem *preview(int type, int steps, int sliderType, int current);
    // A customisation the test owns.
    RecipeCustomization *customization(Type type, int steps, int defaultIndex = 0, int sliderType = 0);
    void place(QQuickItem *item);
    QQuickItem *entry(QQuickItem *slider, int index) const
    {
        // Gives null past the last entry. entryTexts() depends on that to end its loop, so entries
        // must be named sliderEntry0, sliderEntry1 and so on without gaps.
        return RootWindowFixture::itemIn(slider, QStringLiteral("sliderEntry%1").arg(index));
    }
    QStringList entryTexts(QQuickItem *slider, QString const &child) const;
    // The window point of the slider's touch area at x (its own coordinates), in the middle of its height.
    QPointF touchPoint(QQuickItem *slider, qreal x) const;

    // Created in initTestCase() and shared by the tests, so a test that changes application state
    // must put it back, as the syrup test does with its canister group.
    std::unique_ptr<CustomerPackageFixture> m_package;
    // Kept in deletion order: items are prepended and customisations appended, so a slider is
    // destroyed before the customisation it is bound to.
    QList<QObject *> m_created;
};

void TestSlider::initTestCase()
{
    // The options are set before the fixture is constructed from them. If start() fails, QTest
    // skips the test functions, which rely on a running window.
    CustomerPackageOptions options;
    options.paidVend = false;
    m_package = std::make_unique<CustomerPackageFixture>(options);
    QVERIFY2(m_package->start(), qPrintable(m_package->error()));
}

// Takes the package down while QTest is still running instead of leaving it to the destructor of
// the test object.
void TestSlider::cleanupTestCase() { m_package.reset(); }

void TestSlider::cleanup()
{
    // Deleting from the front removes sliders and loaders first. In the reverse order, live
    // bindings would see their customisation disappear and could produce QML warnings.
    qDeleteAll(m_created);
    m_created.clear();
    // Runs after the deletion so that warnings raised while items are torn down count too. A QML
    // warning fails the test even when its own comparisons passed.
    QVERIFY2(m_package->root().warnings().isEmpty(), qPrintable(m_package->root().warnings().text()));
}

RecipeCustomization *TestSlider::customization(Type type, int steps, int defaultIndex, int sliderType)
{
    // The fifth argument follows the step count: 1 for three or more steps, 0 for two or fewer.
    // Callers vary just the type, steps, default index and slider type; the other arguments are
    // the same for all tests.
    auto *made
        = new RecipeCustomization(type, RecipeCustomization::typeToString(type), steps, defaultIndex, steps > 2 ? 1 : 0,
            0.f, 0, RecipeCustomization::DosageAdjustment, RecipeCustomization::IconLevel, sliderType, 0);
    m_created.append(made);
    return made;
}

void TestSlider::place(QQuickItem *item)
{
    // Sets the visual parent, which gives the item a scene and a window but does not own it.
    // Ownership lies with m_created.
    item->setParentItem(m_package->root().mainItem());
    item->setPosition(QPointF(150, 700));
    // The high z puts the item over its siblings, so simulated mouse events reach the slider and
    // not a page beneath it.
    item->setZ(10000);
    // Registered before the wait below, so the item is deleted in cleanup() even when no frame
    // arrives.
    m_created.prepend(item);
    // Tests read positions and visibility straight after creation, so a frame must have passed
    // first. On failure QVERIFY returns from this helper alone; the test is marked failed but its
    // caller carries on.
    QVERIFY(m_package->root().waitForFrame());
}

QQuickItem *TestSlider::sliderFor(RecipeCustomization *customization)
{
    QQmlComponent component(context()->engine(), QUrl(SliderUrl));
    // Creation is split in two so that the customisation is set before completeCreate() finishes
    // the bindings and runs the completion handlers. With a plain create() the slider would
    // complete without a customisation first.
    QObject *object = component.beginCreate(context());
    if (!object) {
        qWarning("%s", qPrintable(component.errorString()));
        // A null result does not fail the test here; callers turn it into a failure with QVERIFY
        // on the returned pointer.
        return nullptr;
    }
    object->setProperty("customization", QVariant::fromValue<QObject *>(customization));
    component.completeCreate();
    auto *item = qobject_cast<QQuickItem *>(object);
    place(item);
    return item;
}

QQuickItem *TestSlider::preview(int type, int steps, int sliderType, int current)
{
    QQmlComponent component(context()->engine());
    // The Loader has an explicit size, so it resizes the slider it loads to 732 by 200. The
    // address given with the inline source serves as its base URL and appears in messages; no file
    // has to exist there.
    component.setData("import QtQuick 2.15\nLoader { objectName: \"previewLoader\"; width: 732; height: 200 }\n",
        QUrl(QStringLiteral("qrc:/tests/PreviewHost.qml")));
    auto *loader = qobject_cast<QQuickItem *>(component.create(context()));
    if (!loader) {
        qWarning("%s", qPrintable(component.errorString()));
        return nullptr;
    }
    place(loader);
    // The loader is the scope object, so the bare setSource() call resolves to its method. The
    // values passed with the address are initial properties, set before the loaded slider
    // completes, which a later setProperty() could not achieve.
    evaluateQml(context(),
        QStringLiteral("setSource(\"%1\", { \"label\": \"Preview\", \"type\": %2, \"steps\": %3, \"sliderType\": %4, "
                       "\"current\": %5, \"isPreview\": true })")
            .arg(SliderUrl)
            .arg(type)
            .arg(steps)
            .arg(sliderType)
            .arg(current),
        loader);
    // The slider belongs to its loader, and the loader is what m_created holds, so callers must
    // not delete the result. It is null when the slider failed to load.
    return loader->property("item").value<QQuickItem *>();
}

QStringList TestSlider::entryTexts(QQuickItem *slider, QString const &child) const
{
    QStringList texts;
    // Stops at the first missing entry, so the length of the list is the number of entries shown,
    // and a slider without entries gives an empty list.
    for (int i = 0; QQuickItem *found = entry(slider, i); ++i) {
        QQuickItem *part = RootWindowFixture::itemIn(found, child);
        // A hidden or missing part becomes an empty string to keep list positions equal to entry
        // indices. isVisible() also takes the parents into account, so a part inside a hidden item
        // counts as hidden. For images just the file name is kept, which leaves the expectations
        // independent of the resource folder.
        if (child == QLatin1String("sliderEntryImage"))
            texts.append(part && part->isVisible() ? part->property("source").toUrl().fileName() : QString());
        else
            texts.append(part && part->isVisible() ? part->property("text").toString() : QString());
    }
    return texts;
}

QPointF TestSlider::touchPoint(QQuickItem *slider, qreal x) const
{
    QQuickItem *area = RootWindowFixture::itemIn(slider, QStringLiteral("sliderTouchArea"));
    // Mapping through the scene keeps the tests independent of where place() puts the slider.
    // Callers round the result to whole pixels, so values of x near a boundary between two entries
    // are best avoided.
    return area->mapToScene(QPointF(x, area->height() / 2));
}

void TestSlider::choiceSets_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("sliderType");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("digits");
    QTest::addColumn<QStringList>("pictures");

    // Marks a part that must not be shown, matching the empty string from entryTexts(). In the
    // five-step sugar row, for example, entry 0 has a label and a picture but no digit, entry 2
    // has just the digit 2, and entry 4 has both "high sugar" and 4.
    QString const none;
    auto row = [](char const *name, Type type, int steps, int slider, QStringList labels, QStringList digits,
                   QStringList pictures) {
        // The type is cast because the column is declared as int, and QTest requires the streamed
        // type to match the column exactly.
        QTest::newRow(name) << int(type) << steps << slider << labels << digits << pictures;
    };
    row("sugar, 5 steps", RecipeCustomization::Sugar, 5, 0, { "no sugar", none, none, none, "high sugar" },
        { none, "1", "2", "3", "4" }, { "nosugar.png", none, none, none, none });
    row("sugar, 3 steps", RecipeCustomization::Sugar, 3, 0, { "no sugar", none, "high sugar" }, { none, "1", "2" },
        { "nosugar.png", none, none });
    row("water quantity", RecipeCustomization::CoffeeWaterQuantity, 3, 0, { "short", "normal", "long" },
        { none, none, none }, { "length_short.png", "length_normal.png", "length_long.png" });
    row("chocolate, three levels", RecipeCustomization::Chocolate, 3, 0, { "light", "normal", "extra" },
        { none, none, none }, { "chocolate_light.png", "chocolate_normal.png", "chocolate_extra.png" });
    row("chocolate, two levels", RecipeCustomization::Chocolate, 2, 0, { "normal", "extra" }, { none, none },
        { "chocolate_normal.png", "chocolate_extra.png" });
    row("milk", RecipeCustomization::Milk, 3, 0, { "light", "normal", "extra" }, { none, none, none },
        { "milk_light.png", "milk_normal.png", "milk_extra.png" });
    row("milk, four steps", RecipeCustomization::MilkFourSteps, 4, 0, { "empty", none, none, "extra" },
        { none, none, none, none }, { "milk4_empty.png", "milk4_low.png", "milk4_high.png", "milk4_extra.png" });
    row("coffee strength", RecipeCustomization::CoffeeStrength, 3, 0, { "light", "normal", "extra" },
        { none, none, none }, { "strength_light.png", "strength_normal.png", "strength_extra.png" });
    row("vanilla syrup", RecipeCustomization::SyrupVanilla, 2, 0, { "no syrup", "syrup" }, { none, none },
        { "syrup_vanilla_no.png", "syrup_vanilla.png" });
    row("caramel syrup", RecipeCustomization::SyrupCaramel, 2, 0, { "no syrup", "syrup" }, { none, none },
        { "syrup_caramel_no.png", "syrup_caramel.png" });
    row("generic syrup", RecipeCustomization::SyrupGeneric, 2, 0, { "no syrup", "syrup" }, { none, none },
        { "syrup_generic_no.png", "syrup_generic.png" });
    row("instant powder, 3 steps", RecipeCustomization::InstantPowderStrength, 3, 0, { "light", "normal", "extra" },
        { none, none, none }, { "powder_light.png", "powder_normal.png", "powder_extra.png" });
    row("instant powder, 2 steps", RecipeCustomization::InstantPowderStrength, 2, 0, { "normal", "extra" },
        { none, none }, { "powder_normal.png", "powder_extra.png" });
    row("cup type, paper-plastic", RecipeCustomization::CupType, 2, RecipeCustomization::PaperPlastic,
        { "paper", "plastic" }, { none, none }, { "cup_paper.png", "cup_plastic.png" });
    row("cup type, plastic-paper", RecipeCustomization::CupType, 2, RecipeCustomization::PlasticPaper,
        { "plastic", "paper" }, { none, none }, { "cup_plastic.png", "cup_paper.png" });
    row("cup type, small-big", RecipeCustomization::CupType, 2, RecipeCustomization::SmallBig, { "small", "big" },
        { none, none }, { "cup_small.png", "cup_big.png" });
    row("cup type, big-small", RecipeCustomization::CupType, 2, RecipeCustomization::BigSmall, { "big", "small" },
        { none, none }, { "cup_big.png", "cup_small.png" });
    row("stirrer", RecipeCustomization::NoStirrer, 2, 0, { "yes", "no" }, { none, none },
        { "stirrer_yes.png", "stirrer_no.png" });
    // Three steps but empty lists: a type without a choice set must show no entries at all,
    // whatever its step count, and its cursor must be hidden.
    row("tea: no choice set", RecipeCustomization::Tea, 3, 0, {}, {}, {});
    row("no type", RecipeCustomization::NoTypeCustomization, 0, 0, {}, {}, {});
}

void TestSlider::choiceSets()
{
    QFETCH(int, type);
    QFETCH(int, steps);
    QFETCH(int, sliderType);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, digits);
    QFETCH(QStringList, pictures);

    // The same set on the product page (from the customisation) and in the editor's preview.
    QQuickItem *bound = sliderFor(customization(Type(type), steps, 0, sliderType));
    // Both sliders lie at the same place in the window, which does no harm here because this test
    // sends no mouse events.
    QQuickItem *previewed = preview(type, steps, sliderType, 0);
    QVERIFY(bound);
    QVERIFY(previewed);
    for (QQuickItem *slider : { bound, previewed }) {
        QCOMPARE(entryTexts(slider, QStringLiteral("sliderEntryLabel")), labels);
        QCOMPARE(entryTexts(slider, QStringLiteral("sliderEntryDigit")), digits);
        QCOMPARE(entryTexts(slider, QStringLiteral("sliderEntryImage")), pictures);
        // The cursor is expected exactly when there is something to choose.
        QCOMPARE(RootWindowFixture::itemIn(slider, QStringLiteral("sliderCursor"))->isVisible(), !labels.isEmpty());
    }
    // The no-sugar button is the big one, digits the small ones.
    if (type == RecipeCustomization::Sugar) {
        QCOMPARE(RootWindowFixture::itemIn(entry(bound, 0), QStringLiteral("sliderButton"))->width(), 80.);
        QCOMPARE(RootWindowFixture::itemIn(entry(bound, 1), QStringLiteral("sliderButton"))->width(), 58.);
    } else if (!labels.isEmpty()) {
        QCOMPARE(RootWindowFixture::itemIn(entry(bound, 0), QStringLiteral("sliderButton"))->width(), 70.);
    }
}

void TestSlider::syrupChoiceOffersTheEditorsSyrupCanisters_data()
{
    QTest::addColumn<bool>("withCanisters");
    QTest::newRow("no syrup canister") << false;
    QTest::newRow("two syrup canisters") << true;
}

// The syrup choice lists "no syrup" and then the canisters of the editor's syrup group.
void TestSlider::syrupChoiceOffersTheEditorsSyrupCanisters()
{
    QFETCH(bool, withCanisters);
    BeveragesEditor *editor = m_package->root().environment()->beveragesEditor();
    QVERIFY(editor);
    // The test changes the group through the C++ pointer, so it first makes sure that QML sees the
    // same editor object. Otherwise the canisters added below would not reach the slider.
    QCOMPARE(context()->contextProperty(QStringLiteral("beveragesEditor")).value<QObject *>(), editor);
    CanisterGroup *group = editor->syrupGroup();
    // A copy of the list, taken before clear() empties the group, so the original canisters can be
    // added again in their old order.
    QList<Canister *> const kept = group->canisterList();
    group->clear();
    Canister vanilla(Canister::SyrupVanillaCanister, QStringLiteral("Vanilla"), 0, 0, InputsOutputs::IOSyrup1Output,
        Canister::SyrupGroup, 0, 0, Canister::MotorTypePwm);
    Canister caramel(Canister::SyrupCaramelCanister, QStringLiteral("Caramel"), 0, 0, InputsOutputs::IOSyrup2Output,
        Canister::SyrupGroup, 0, 0, Canister::MotorTypePwm);
    // Declared after the two local canisters so that it runs before they are destroyed: the group
    // lets go of their pointers while they are still valid. As a scope guard it also runs when a
    // failed check returns early.
    auto restore = qScopeGuard([group, kept] {
        group->clear();
        for (Canister *canister : kept)
            group->addCanister(canister);
    });
    if (withCanisters) {
        QVERIFY(group->addCanister(&vanilla));
        QVERIFY(group->addCanister(&caramel));
    }
    // The step count is 3 in both rows, yet without canisters a single entry is expected: the
    // entries come from the group, not from the steps. The group has to be filled before this
    // line.
    QQuickItem *slider = sliderFor(customization(RecipeCustomization::SyrupChoice, 3));
    QVERIFY(slider);
    QStringList labels { "no syrup" };
    QStringList images { "syrup_generic_no.png" };
    if (withCanisters) {
        labels << "Vanilla"
               << "Caramel";
        images << "syrup_vanilla.png"
               << "syrup_caramel.png";
    }
    QCOMPARE(entryTexts(slider, QStringLiteral("sliderEntryLabel")), labels);
    QCOMPARE(entryTexts(slider, QStringLiteral("sliderEntryImage")), images);
}

void TestSlider::layoutPositions_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("steps");

    QTest::newRow("two entries") << int(RecipeCustomization::NoStirrer) << 2;
    QTest::newRow("three entries") << int(RecipeCustomization::Milk) << 3;
    QTest::newRow("four entries") << int(RecipeCustomization::MilkFourSteps) << 4;
    QTest::newRow("five entries") << int(RecipeCustomization::Sugar) << 5;
}

void TestSlider::layoutPositions()
{
    QFETCH(int, type);
    QFETCH(int, steps);

    QQuickItem *slider = sliderFor(customization(Type(type), steps));
    QVERIFY(slider);
    QCOMPARE(slider->width(), 732.);
    QQuickItem *row = RootWindowFixture::itemIn(slider, QStringLiteral("sliderRow"));
    QCOMPARE(row->width(), 610.);
    // Centring the row leaves 61 pixels on either side, so the outermost buttons, centred on the
    // row's ends, have room to overhang.
    QCOMPARE(row->x(), (732. - 610.) / 2);
    // Each button is centred on its entry's left edge, 610 / (n - 1) apart: the first at the row's left end, the
    // last at its right end.
    for (int i = 0; i < steps; ++i) {
        QQuickItem *button = RootWindowFixture::itemIn(entry(slider, i), QStringLiteral("sliderButton"));
        QPointF const centre = button->mapToItem(row, QPointF(button->width() / 2, button->height() / 2));
        // With four entries the centres are at 0, 203.33, 406.67 and 610. QCOMPARE allows doubles
        // a small relative difference, which covers the division, but a comparison with zero has
        // to match exactly.
        QCOMPARE(centre.x(), i * 610. / (steps - 1));
        QCOMPARE(centre.y(), 0.);
    }
}

void TestSlider::touchChoosesTheTouchedChoice_data()
{
    QTest::addColumn<qreal>("x");
    QTest::addColumn<int>("index");

    // Three entries: the touch area is cut into thirds of 732 (244 each), not around the buttons.
    QTest::newRow("left end") << 5. << 0;
    // The buttons are centred at 61, 366 and 671 in the touch area. 230 is closer to the middle
    // one (136 away against 169) but 230 / 244 is below 1, so it still selects entry 0.
    QTest::newRow("before the second third") << 230. << 0;
    QTest::newRow("second third") << 258. << 1;
    // 500 is 134 from the middle button and 171 from the last, yet 500 / 244 is just over 2, so
    // entry 2 is chosen.
    QTest::newRow("nearer the middle button, in the last third") << 500. << 2;
    QTest::newRow("right end") << 730. << 2;
}

void TestSlider::touchChoosesTheTouchedChoice()
{
    QFETCH(qreal, x);
    QFETCH(int, index);

    // The default always differs from the entry to be touched, so a slider that ignored the touch
    // could not pass.
    RecipeCustomization *milk = customization(RecipeCustomization::Milk, 3, index == 1 ? 0 : 1);
    QQuickItem *slider = sliderFor(milk);
    QVERIFY(slider);
    // The choice is checked before the release: pressing alone must select the entry and write its
    // value.
    QTest::mousePress(m_package->root().window(), Qt::LeftButton, Qt::NoModifier, touchPoint(slider, x).toPoint());
    QCOMPARE(slider->property("current").toInt(), index);
    QCOMPARE(milk->value(), milk->choices().at(index)->value());
    QTest::mouseRelease(m_package->root().window(), Qt::LeftButton, Qt::NoModifier, touchPoint(slider, x).toPoint());
    RootWindowFixture::processEvents();
    // The cursor and the highlighted label follow.
    QQuickItem *cursor = RootWindowFixture::itemIn(slider, QStringLiteral("sliderCursor"));
    // The cursor is measured along the row, where three entries are 610 / 2 = 305 apart, and not
    // along the wider touch area that picks the index.
    QCOMPARE(cursor->x() + cursor->width() / 2, index * 305.);
    QCOMPARE(RootWindowFixture::itemIn(entry(slider, index), QStringLiteral("sliderEntryLabel"))
                 ->property("color")
                 .value<QColor>(),
        QColor("#68C808"));
}

void TestSlider::dragMovesTheCursorFromEntryToEntry()
{
    RecipeCustomization *sugar = customization(RecipeCustomization::Sugar, 5, 0);
    QQuickItem *slider = sliderFor(sugar);
    QVERIFY(slider);
    QQuickWindow *window = m_package->root().window();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, touchPoint(slider, 10).toPoint());
    QCOMPARE(slider->property("current").toInt(), 0);
    QList<int> seen;
    // Five entries: 146.4 pixels of touch area each.
    QQuickItem *area = RootWindowFixture::itemIn(slider, QStringLiteral("sliderTouchArea"));
    // Nineteen positions from 10 to 730. Steps of 40 are far shorter than an entry's 146.4, so no
    // entry can be jumped over; 170 is the first position in entry 1 and 610 the first in entry 4.
    for (qreal x = 10; x <= 730; x += 40) {
        QPoint const point = touchPoint(slider, x).toPoint();
        QTest::mouseMove(window, point);
        int const current = slider->property("current").toInt();
        // The expected index comes from the rounded pixel mapped back into the touch area, because
        // that is the point the slider receives. Ending at 730, short of 732, keeps the result at
        // 4 or below.
        QCOMPARE(current, int(area->mapFromScene(QPointF(point)).x() / (732. / 5)));
        QCOMPARE(sugar->value(), sugar->choices().at(current)->value());
        // Records changes only, so a cursor that jumped back or skipped an entry would show up in
        // the sequence compared after the release.
        if (seen.isEmpty() || seen.last() != current)
            seen.append(current);
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, touchPoint(slider, 730).toPoint());
    QCOMPARE(seen, QList<int>({ 0, 1, 2, 3, 4 }));
    // Back to the left without pressing: nothing changes.
    QTest::mouseMove(window, touchPoint(slider, 10).toPoint());
    QCOMPARE(slider->property("current").toInt(), 4);
}

void TestSlider::touchWithoutAChoiceIsIgnored()
{
    // Three length pictures, but a two-step customisation has two choices: the third entry has none.
    RecipeCustomization *water = customization(RecipeCustomization::CoffeeWaterQuantity, 2, 1);
    QCOMPARE(water->choices().count(), 2);
    QQuickItem *slider = sliderFor(water);
    QVERIFY(slider);
    QCOMPARE(entryTexts(slider, QStringLiteral("sliderEntryLabel")).size(), 3);
    float const before = water->value();
    int const current = slider->property("current").toInt();
    // 700 / 244 falls in the third entry, index 2, while the valid choices are 0 and 1. Neither
    // the cursor nor the value may move.
    QTest::mouseClick(m_package->root().window(), Qt::LeftButton, Qt::NoModifier, touchPoint(slider, 700).toPoint());
    QCOMPARE(slider->property("current").toInt(), current);
    QCOMPARE(water->value(), before);
    // A touch on a choice still works.
    QTest::mouseClick(m_package->root().window(), Qt::LeftButton, Qt::NoModifier, touchPoint(slider, 10).toPoint());
    QCOMPARE(slider->property("current").toInt(), 0);
    QCOMPARE(water->value(), water->choices().at(0)->value());
}

void TestSlider::cupTypeBigSmallWritesTheFirstChoice()
{
    RecipeCustomization *cup = customization(RecipeCustomization::CupType, 2, 1, RecipeCustomization::BigSmall);
    QQuickItem *slider = sliderFor(cup);
    QVERIFY(slider);
    QCOMPARE(entryTexts(slider, QStringLiteral("sliderEntryLabel")).first(), QStringLiteral("big"));
    QCOMPARE(slider->property("current").toInt(), 1);
    // With two entries the touch area splits at 366, so 100 selects entry 0 and 600 entry 1. The
    // big-small order changes the labels and pictures, while entry i still writes choice i.
    QTest::mouseClick(m_package->root().window(), Qt::LeftButton, Qt::NoModifier, touchPoint(slider, 100).toPoint());
    QCOMPARE(slider->property("current").toInt(), 0);
    QCOMPARE(cup->value(), cup->choices().at(0)->value());
    QTest::mouseClick(m_package->root().window(), Qt::LeftButton, Qt::NoModifier, touchPoint(slider, 600).toPoint());
    QCOMPARE(cup->value(), cup->choices().at(1)->value());
    // If both choices had the same value, the comparisons above would pass whichever one was
    // written.
    QVERIFY(cup->choices().at(0)->value() != cup->choices().at(1)->value());
}

void TestSlider::unavailableSliderIsFadedAndFixed()
{
    RecipeCustomization *strength = customization(RecipeCustomization::CoffeeStrength, 3, 2);
    // Set before the slider is created, so this covers a slider that starts unavailable; the
    // switch back further down covers a change while it is shown.
    strength->setIsAvailable(false);
    QQuickItem *slider = sliderFor(strength);
    QVERIFY(slider);
    QCOMPARE(slider->opacity(), 0.2);
    // While unavailable the slider shows entry 0 although the default is 2.
    QCOMPARE(slider->property("current").toInt(), 0);
    QQuickItem *cursor = RootWindowFixture::itemIn(slider, QStringLiteral("sliderCursor"));
    QCOMPARE(cursor->x() + cursor->width() / 2, 0.);
    float const before = strength->value();
    // 400 / 244 falls in entry 1, which differs from both the shown entry 0 and the default 2. The
    // same touch is repeated once the slider is available and must then select 1.
    QTest::mouseClick(m_package->root().window(), Qt::LeftButton, Qt::NoModifier, touchPoint(slider, 400).toPoint());
    QCOMPARE(slider->property("current").toInt(), 0);
    QCOMPARE(strength->value(), before);
    // Available again: the default comes back and touches work.
    strength->setIsAvailable(true);
    QCOMPARE(slider->opacity(), 1.);
    QCOMPARE(slider->property("current").toInt(), 2);
    QTest::mouseClick(m_package->root().window(), Qt::LeftButton, Qt::NoModifier, touchPoint(slider, 400).toPoint());
    QCOMPARE(slider->property("current").toInt(), 1);
}

void TestSlider::previewIsPassiveWithItsOwnValues()
{
    QQuickItem *slider = preview(RecipeCustomization::Sugar, 5, 0, 3);
    QVERIFY(slider);
    QCOMPARE(slider->property("isPreview").toBool(), true);
    QCOMPARE(slider->property("current").toInt(), 3);
    QCOMPARE(RootWindowFixture::itemIn(slider, QStringLiteral("sliderTitle"))->property("text").toString(),
        QStringLiteral("Preview"));
    QCOMPARE(slider->opacity(), 1.);
    // Fonts follow the application's font.
    QCOMPARE(RootWindowFixture::itemIn(entry(slider, 0), QStringLiteral("sliderEntryLabel"))
                 ->property("font")
                 .value<QFont>()
                 .family(),
        m_package->root().guiManager()->applicationFontFamily());
    // Touches are swallowed: the cursor stays where the editor put it.
    QQuickWindow *window = m_package->root().window();
    QQuickItem *touchArea = RootWindowFixture::itemIn(slider, QStringLiteral("sliderTouchArea"));
    // The message gives the class of the item found, which helps when the name matches an item of
    // an unexpected type.
    QVERIFY2(!touchArea->property("enabled").toBool(), qPrintable(touchArea->metaObject()->className()));
    // Pressing at 10 would select entry 0 and dragging to 700 entry 4, so neither end of the
    // gesture could leave the cursor at 3 by chance.
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, touchPoint(slider, 10).toPoint());
    QTest::mouseMove(window, touchPoint(slider, 700).toPoint());
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, touchPoint(slider, 700).toPoint());
    QCOMPARE(slider->property("current").toInt(), 3);
    // The editor moves it itself.
    slider->setProperty("current", 1);
    QQuickItem *cursor = RootWindowFixture::itemIn(slider, QStringLiteral("sliderCursor"));
    // Five entries are 610 / 4 = 152.5 apart, so entry 1 lies one such step from the row's left
    // end.
    QCOMPARE(cursor->x() + cursor->width() / 2, 610. / 4);
}

// The moc include that follows must stay: the Q_OBJECT class is declared in this source file, and
// the generated code holds the meta-object through which QTest finds the slots.
ZT_ROOT_WINDOW_TEST_MAIN(TestSlider)
#include "tst_slider.moc"
