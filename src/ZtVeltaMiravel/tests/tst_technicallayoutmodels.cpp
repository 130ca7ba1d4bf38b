#include "ConfigurationGroupFixture.h"
#include "MachineContentGroup.h"
#include "PhysicalLayoutHelperVeltaMiravel.h"
#include "ProgramModelSettings.h"
#include "RootWindowFixture.h"
#include "TechnicalPagesHost.h"

#include "AbstractPhysicalLayoutHelper.h"
#include "BeveragesEditor.h"
#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "InputsOutputs.h"
#include "configuration/Configuration.h"
#include "configuration/EspressoSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/MachineSettings.h"
#include "configuration/PhysicalMachine.h"
#include "envvar/EnvVars.h"
#include "guimodule/GuiManager.h"
#include "machine/Machine.h"
#include "menu/MenuItem.h"
#include "menu/ServiceMenuTree.h"
#include "recipes/Canister.h"
#include "recipes/Pump.h"

#include <QColor>
#include <QQmlContext>
#include <QQmlListReference>
#include <QQuickItem>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using IO = InputsOutputs;

int const LayoutPage = MenuItem::ActionDrinkSettingsPhysicalLayoutItem;
QString const FixtureLabel = QStringLiteral("Morning");
QString const NotPermitted = QStringLiteral("Modification to the physical machine is not permitted");
QString const TeaBrewerRefusal = QStringLiteral("It's not possible to have more than one ingredient for a Tea Brewer");
QString const NoToast = QStringLiteral("-");
QString const GrinderRefusal
    = QStringLiteral("For this machine cold unit could not be enabled if automatic grinders are enabled");

// The model settings the pages read, open to the test: the kits offered and the positions of the arrows and
// canisters that react.
struct SettingsAccess : HardwareSettings
{
    using HardwareSettings::m_canisterArrowClickable;
    using HardwareSettings::m_canisterClickDisabled;
    using HardwareSettings::m_hasColdUnit;
    using HardwareSettings::m_hasDoorCanister;
    using HardwareSettings::m_hasMultiCupSupport;
};

QString storedCanister(char const *what, int output)
{
    return QStringLiteral("SELECT %1 FROM Canister c JOIN Physical_Machine p ON c.id_physical_machine = "
                          "p.id_physical_machine WHERE p.id_configuration = 7 AND c.output = %2")
        .arg(QLatin1String(what))
        .arg(output);
}

} // namespace

// The base layout helper, which refuses every move of a canister between mixers, with the mixers a case opens:
// it keeps what the page asked, and a mixer opened takes the canister (moved there when assigned).
class MixerMovesHelper : public AbstractPhysicalLayoutHelper
{
    Q_OBJECT

public:
    struct Ask
    {
        int output;
        int mixer;
        bool assign;
        bool operator==(Ask const &other) const
        {
            return output == other.output && mixer == other.mixer && assign == other.assign;
        }
    };

    QList<Ask> asked;
    QList<int> taking;
    bool teaBrewerSwitched = false;

public slots:
    void onTeaBrewerPumpClicked() override
    {
        teaBrewerSwitched = true;
        AbstractPhysicalLayoutHelper::onTeaBrewerPumpClicked();
    }

    bool canisterToMixer(int canisterOut, int mixerLogicalId, bool assign) override
    {
        asked.append({ canisterOut, mixerLogicalId, assign });
        if (!taking.contains(mixerLogicalId))
            return AbstractPhysicalLayoutHelper::canisterToMixer(canisterOut, mixerLogicalId, assign);
        if (assign) {
            moveToPump(canisterByOutput(canisterOut), pump(mixerLogicalId));
            emit physicalLayoutChanged();
        }
        return true;
    }
};

Q_DECLARE_METATYPE(MixerMovesHelper::Ask)

// The VeltaMiravel and Tamber physical-layout pages in the program's root window over the machine-content group,
// each over its own editor on the running configuration (the VeltaMiravel model's helper, the base helper for
// Tamber) with the model's flags set: availability, the boxes and mixers each page draws, the mixer and canister
// taps with their questions, the door canister, the cold unit refused with automatic grinders, the multicup kit,
// the canister dragged between mixer columns and what the saves store.
class TestTechnicalLayoutModels : public QObject
{
    Q_OBJECT

public:
    enum Model
    {
        VeltaMiravel,
        Tamber
    };

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void veltaMirAvailability_data();
    void veltaMirAvailability();
    void veltaMirDrawsItsHelpersLayout();
    void veltaMirBoxesPerMachineKind_data();
    void veltaMirBoxesPerMachineKind();
    void veltaMirMixers_data();
    void veltaMirMixers();
    void veltaMirCanisterOffersThePumpsLayouts_data();
    void veltaMirCanisterOffersThePumpsLayouts();
    void veltaMirArrows_data();
    void veltaMirArrows();
    void veltaMirColdPumpUnderMixerD();
    void veltaMirDoorCanister_data();
    void veltaMirDoorCanister();
    void veltaMirColdUnitKit_data();
    void veltaMirColdUnitKit();
    void veltaMirMulticupKitIsSaved();

    void espressoLayouts_data();
    void espressoLayouts();

    void tamberAvailability_data();
    void tamberAvailability();
    void tamberColumns();
    void tamberTaps_data();
    void tamberTaps();
    void tamberCanisterDrag_data();
    void tamberCanisterDrag();
    void tamberDualCupWithoutTheModelsOperation();
    void tamberDoorCanisterRefused();
    void tamberColdUnitKit();
    void tamberMovedCanisterIsSaved();

private:
    Configuration *configuration() const { return m_root->environment()->configuration(); }
    QQmlContext *context() const { return m_root->environment()->rootContext(); }
    BeveragesEditor *editor() const { return m_model == Tamber ? m_tamberEditor.get() : m_veltaEditor.get(); }
    AbstractPhysicalLayoutHelper *helper() const { return editor()->physicalLayoutHelper(); }
    PhysicalMachine *machine() const { return editor()->physicalMachine(); }
    QQuickItem *confirmDialog() const { return m_root->item(QStringLiteral("globalConfirmDialog")); }
    QQuickItem *listDialog() const { return m_root->item(QStringLiteral("globalStringListDialog")); }
    QQuickItem *saveNameDialog() const { return m_body->property("saveNameDialog").value<QQuickItem *>(); }

    // The model's flags and editor in the root context, its menu definition loaded (again).
    bool showModel(Model model);
    // Opens the model's page (its definition shown first when another model's is) and waits until it is drawn,
    // the layout as stored.
    bool openPage(Model model);
    QQuickItem *box(QString const &name) const { return TechnicalPagesHost::row(m_body, qPrintable(name)); }
    QQuickItem *inColumn(int mixer, QString const &name) const
    {
        return RootWindowFixture::itemIn(box(QStringLiteral("mixerColumn_%1").arg(mixer)), name);
    }
    bool shown(QString const &name) const { return RootWindowFixture::isShown(box(name)); }
    QString text(QString const &name) const { return box(name) ? box(name)->property("text").toString() : "<none>"; }
    bool tap(QQuickItem *item);
    bool tap(QString const &name) { return tap(box(name)); }
    // A tap on a button of the frame's confirmation dialog, once it shows.
    bool answer(char const *button);
    // A tap on the list dialog's entry of that text, once it shows.
    bool choose(QString const &label);
    bool modified() const { return m_body->property("modified").toBool(); }
    // The texts of a mixer column: its pump, then its canisters.
    QStringList columnTexts(int mixer) const;
    // Drags the canister on that output from its column to the item (a long press, a move, a release); the
    // refusing state of every mixer column while it hovers there.
    QMap<int, bool> dragCanister(int output, QQuickItem *target);
    // Whether every pump box shows its colour (each one fades in from white).
    bool coloursShown() const;
    // Marks the toast shown so far as seen: NoToast until the next one.
    void resetToast();
    // The model's edition: the environment stands for that model and subtype until put back.
    void standFor(HardwareEnvironment::MachineModel model, HardwareSettings::MachineModelSubtype subtype);

    std::unique_ptr<RootWindowFixture> m_root;
    std::unique_ptr<TechnicalPagesHost> m_pages;
    std::unique_ptr<BeveragesEditor> m_veltaEditor;
    std::unique_ptr<BeveragesEditor> m_tamberEditor;
    MixerMovesHelper *m_tamberHelper = nullptr;
    Model m_model = VeltaMiravel;
    QQuickItem *m_body = nullptr;
    // What the test changes of the running program, put back at the end.
    QVariant m_mainEditor;
    QVariantMap m_flags;
    struct SavedSettings
    {
        QList<int> canisterArrowClickable;
        QList<int> canisterClickDisabled;
        bool hasColdUnit = false;
        bool hasDoorCanister = false;
        bool hasMultiCupSupport = false;
    } m_savedLists;
    HardwareSettings::MachineModelSubtype m_subtype = HardwareSettings::SubtypeUndefined;
};

void TestTechnicalLayoutModels::initTestCase()
{
    qRegisterMetaType<Configuration const *>("const Configuration*");
    RootWindowOptions options;
    options.group = [](ConfigurationGroupFixture &group) { MachineContentGroup::apply(group); };
    m_root = std::make_unique<RootWindowFixture>(options);
    QVERIFY2(m_root->start(), qPrintable(m_root->error()));
    QVERIFY(configuration());
    QCOMPARE(configuration()->label(), FixtureLabel);
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);

    // Each model's editor on the running configuration, as the platform builds the running model's.
    auto load = [this](BeveragesEditor &editor) {
        editor.initialize();
        QMetaObject::invokeMethod(&editor, "onConfigurationGroupChanged");
        QMetaObject::invokeMethod(&editor, "onConfigurationChanged", Q_ARG(Configuration const *, configuration()));
        return editor.configurationOpened() && editor.canisterList().size() == MachineContentGroup::canisters().size();
    };
    m_veltaEditor = std::make_unique<BeveragesEditor>(new PhysicalLayoutHelperVeltaMiravel);
    QVERIFY(load(*m_veltaEditor));
    m_tamberHelper = new MixerMovesHelper;
    m_tamberEditor = std::make_unique<BeveragesEditor>(m_tamberHelper);
    QVERIFY(load(*m_tamberEditor));

    m_mainEditor = context()->contextProperty(QStringLiteral("beveragesEditor"));
    for (char const *flag :
        { "machineModel", "isModelVeltaMiravel", "isModelTamber", "isModelNewFenzo", "isDebugMode" })
        m_flags.insert(QLatin1String(flag), context()->contextProperty(QLatin1String(flag)));
    auto *settings = static_cast<HardwareSettings *>(m_root->settings());
    m_subtype = settings->modelSubtype();
    m_savedLists.canisterArrowClickable = settings->*(&SettingsAccess::m_canisterArrowClickable);
    m_savedLists.canisterClickDisabled = settings->*(&SettingsAccess::m_canisterClickDisabled);
    m_savedLists.hasColdUnit = settings->*(&SettingsAccess::m_hasColdUnit);
    m_savedLists.hasDoorCanister = settings->*(&SettingsAccess::m_hasDoorCanister);
    m_savedLists.hasMultiCupSupport = settings->*(&SettingsAccess::m_hasMultiCupSupport);
    // The kits both pages offer, and the family's positions: instant canisters that react, arrows on the middle
    // three.
    settings->*(&SettingsAccess::m_hasColdUnit) = true;
    settings->*(&SettingsAccess::m_hasDoorCanister) = true;
    settings->*(&SettingsAccess::m_hasMultiCupSupport) = true;
    settings->*(&SettingsAccess::m_canisterClickDisabled) = {};
    settings->*(&SettingsAccess::m_canisterArrowClickable) = { 4, 5, 6 };

    m_pages = std::make_unique<TechnicalPagesHost>(*m_root);
    QVERIFY(showModel(VeltaMiravel));
    QVERIFY2(m_root->warnings().isEmpty(), qPrintable(m_root->warnings().text()));
}

void TestTechnicalLayoutModels::cleanupTestCase()
{
    if (m_pages)
        m_pages->load(TechnicalPagesHost::TestPages);
    if (m_root) {
        context()->setContextProperty(QStringLiteral("beveragesEditor"), m_mainEditor);
        for (auto flag = m_flags.cbegin(); flag != m_flags.cend(); ++flag)
            context()->setContextProperty(flag.key(), flag.value());
        auto *settings = static_cast<HardwareSettings *>(m_root->settings());
        settings->*(&SettingsAccess::m_canisterArrowClickable) = m_savedLists.canisterArrowClickable;
        settings->*(&SettingsAccess::m_canisterClickDisabled) = m_savedLists.canisterClickDisabled;
        settings->*(&SettingsAccess::m_hasColdUnit) = m_savedLists.hasColdUnit;
        settings->*(&SettingsAccess::m_hasDoorCanister) = m_savedLists.hasDoorCanister;
        settings->*(&SettingsAccess::m_hasMultiCupSupport) = m_savedLists.hasMultiCupSupport;
    }
    m_pages.reset();
    m_tamberEditor.reset();
    m_veltaEditor.reset();
    m_root.reset();
}

void TestTechnicalLayoutModels::cleanup()
{
    for (QQuickItem *dialog : { confirmDialog(), listDialog() }) {
        if (dialog && dialog->isVisible())
            QMetaObject::invokeMethod(dialog, "close");
    }
    if (m_body && saveNameDialog() && saveNameDialog()->isVisible())
        QMetaObject::invokeMethod(saveNameDialog(), "close");
    m_tamberHelper->taking.clear();
    m_tamberHelper->asked.clear();
    m_tamberHelper->teaBrewerSwitched = false;
    RootWindowFixture::processEvents();
    // Each case answers for its own warnings.
    QString const warnings = m_root->warnings().text();
    m_root->clearWarnings();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings));
}

bool TestTechnicalLayoutModels::showModel(Model model)
{
    m_model = model;
    m_body = nullptr;
    // Away from the editor's branch first, so that leaving it closes the editing of the editor that opened it.
    if (!m_pages->load(TechnicalPagesHost::TestPages))
        return false;
    // The pages of the definition shown before go now, not at a later turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int const machineModel = model == Tamber ? HardwareEnvironment::Tamber : HardwareEnvironment::VeltaMiravel;
    context()->setContextProperty(QStringLiteral("beveragesEditor"), editor());
    context()->setContextProperty(QStringLiteral("machineModel"), machineModel);
    context()->setContextProperty(QStringLiteral("isModelVeltaMiravel"), model == VeltaMiravel);
    context()->setContextProperty(QStringLiteral("isModelTamber"), model == Tamber);
    context()->setContextProperty(QStringLiteral("isModelNewFenzo"), false);
    if (!m_pages->load(model == Tamber ? TechnicalPagesHost::ModuleDefinition : TechnicalPagesHost::VeltaMiravel)) {
        qWarning().noquote() << m_pages->error();
        return false;
    }
    // The configuration reloaded when the editing closed keeps the stored access management: off again.
    configuration()->generalSettings()->setUserAccessManagementEnabled(false);
    return m_pages->tree()->logWithUserId(TechnicalUser::Factory);
}

bool TestTechnicalLayoutModels::openPage(Model model)
{
    if (model != m_model && !showModel(model))
        return false;
    m_body = m_pages->open(LayoutPage);
    if (!m_body)
        return false;
    editor()->discardPhysicalLayout();
    RootWindowFixture::call(m_body, "init");
    return m_root->waitForFrame() && !modified();
}

bool TestTechnicalLayoutModels::tap(QQuickItem *item)
{
    if (!item || !RootWindowFixture::isShown(item))
        return false;
    m_root->waitForFrame();
    return m_root->click(item);
}

bool TestTechnicalLayoutModels::answer(char const *button)
{
    if (!QTest::qWaitFor([this] { return confirmDialog()->isVisible(); }, 5000))
        return false;
    m_root->waitForFrame();
    QString const question = confirmDialog()->property("text").toString();
    bool const clicked = m_root->click(confirmDialog(), QLatin1String(button));
    // Closed, or open again with the next question.
    return clicked
        && QTest::qWaitFor(
            [this, question] {
                return !confirmDialog()->isVisible() || confirmDialog()->property("text").toString() != question;
            },
            5000);
}

bool TestTechnicalLayoutModels::choose(QString const &label) { return m_pages->chooseInList(label); }

QStringList TestTechnicalLayoutModels::columnTexts(int mixer) const
{
    QQuickItem *column = box(QStringLiteral("mixerColumn_%1").arg(mixer));
    if (!column || !RootWindowFixture::isShown(column))
        return {};
    QStringList texts { RootWindowFixture::itemIn(column, QStringLiteral("mixerBox"))->property("text").toString() };
    std::function<void(QQuickItem *)> canisters = [&texts, &canisters](QQuickItem *item) {
        if (item->objectName().startsWith(QLatin1String("columnCanister_"))) {
            if (item->isVisible())
                texts << RootWindowFixture::itemIn(item, QStringLiteral("canisterText"))->property("text").toString();
            return;
        }
        for (QQuickItem *child : item->childItems())
            canisters(child);
    };
    canisters(column);
    return texts;
}

QMap<int, bool> TestTechnicalLayoutModels::dragCanister(int output, QQuickItem *target)
{
    QMap<int, bool> refusing;
    QQuickItem *canister = box(QStringLiteral("columnCanister_%1").arg(output));
    if (!canister || !target)
        return refusing;
    m_root->waitForFrame();
    QQuickWindow *window = m_root->window();
    QPoint const from = m_root->windowPoint(canister).toPoint();
    QPoint const to = m_root->windowPoint(target).toPoint();
    QQuickItem *ghost = box(QStringLiteral("dragGhost"));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    // The long press takes the canister out.
    if (!QTest::qWaitFor([ghost] { return ghost->isVisible(); }, 10000)) {
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, from);
        return refusing;
    }
    QTest::mouseMove(window, (from + to) / 2);
    QTest::mouseMove(window, to);
    m_root->waitForFrame();
    QList<QQuickItem *> columns = box(QStringLiteral("mixerColumns"))->childItems();
    for (QQuickItem *column : columns) {
        QObject *pump = column->property("pump").value<QObject *>();
        if (pump && column->isVisible())
            refusing.insert(pump->property("logicalId").toInt(), column->property("refusing").toBool());
    }
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    RootWindowFixture::processEvents();
    return refusing;
}

bool TestTechnicalLayoutModels::coloursShown() const
{
    std::function<bool(QQuickItem *)> shown = [&shown](QQuickItem *item) {
        QVariant const wanted = item->property("backgroundColor");
        if (wanted.isValid() && item->property("isClickable").isValid() && item->isVisible()
            && item->property("color").value<QColor>() != wanted.value<QColor>())
            return false;
        for (QQuickItem *child : item->childItems()) {
            if (!shown(child))
                return false;
        }
        return true;
    };
    return shown(m_body);
}

void TestTechnicalLayoutModels::resetToast()
{
    m_root->guiManager()->displayToast(NoToast);
    m_root->guiManager()->hideToast();
}

void TestTechnicalLayoutModels::standFor(
    HardwareEnvironment::MachineModel model, HardwareSettings::MachineModelSubtype subtype)
{
    m_root->environment()->setMachineModel(model);
    static_cast<HardwareSettings *>(m_root->settings())->setModelSubtype(subtype);
}

// Not on the daily hydraulic circuit; on the customer firm's edition only in debug mode, otherwise the refusal's
// toast.
void TestTechnicalLayoutModels::veltaMirAvailability_data()
{
    QTest::addColumn<int>("circuit");
    QTest::addColumn<bool>("customerFirm");
    QTest::addColumn<bool>("debugMode");
    QTest::addColumn<bool>("available");
    QTest::newRow("standard circuit") << int(Machine::VeltaMiravelSTD) << false << false << true;
    QTest::newRow("daily circuit") << int(Machine::VeltaMiravelDaily) << false << false << false;
    QTest::newRow("daily circuit in debug mode") << int(Machine::VeltaMiravelDaily) << false << true << false;
    QTest::newRow("customer firm") << int(Machine::VeltaMiravelSTD) << true << false << false;
    QTest::newRow("customer firm in debug mode") << int(Machine::VeltaMiravelSTD) << true << true << true;
}

void TestTechnicalLayoutModels::veltaMirAvailability()
{
    QFETCH(int, circuit);
    QFETCH(bool, customerFirm);
    QFETCH(bool, debugMode);
    QFETCH(bool, available);
    Machine *running = m_root->machine();
    Machine::HydraulicCircuit const previous = running->hydraulicCircuit();
    auto restore = qScopeGuard([this, running, previous] {
        running->setHydraulicCircuit(previous);
        zttools::envvar::EnvVars::ModelVeltaMiravelTossani.set(false);
        context()->setContextProperty(QStringLiteral("isDebugMode"), m_flags.value(QStringLiteral("isDebugMode")));
        QVERIFY(showModel(VeltaMiravel));
    });
    running->setHydraulicCircuit(Machine::HydraulicCircuit(circuit));
    zttools::envvar::EnvVars::ModelVeltaMiravelTossani.set(customerFirm);
    context()->setContextProperty(QStringLiteral("isDebugMode"), debugMode);
    QVERIFY(showModel(VeltaMiravel));
    MenuItem *page = m_pages->entry(LayoutPage);
    QVERIFY(page);
    QCOMPARE(page->title(), QStringLiteral("Physical Layout"));
    QCOMPARE(page->availabilityCondition(), available);
    if (!available) {
        page->availabilityError();
        QTRY_COMPARE(m_pages->toast(), NotPermitted);
    }
}

// The page draws the VeltaMiravel helper's layout, not the running model's: its proposed name, the group's instant
// canisters on their positions, its mixers, and the door canister of this model.
void TestTechnicalLayoutModels::veltaMirDrawsItsHelpersLayout()
{
    QVERIFY(openPage(VeltaMiravel));
    QCOMPARE(m_pages->entry(LayoutPage)->property("description").toString(),
        QStringLiteral("Current : ") + helper()->configurationName());
    QVERIFY(qobject_cast<PhysicalLayoutHelperVeltaMiravel *>(helper()));
    QCOMPARE(
        text(QStringLiteral("layoutHint")), QStringLiteral("Click on colorful items to change physical configuration"));
    QCOMPARE(box(QStringLiteral("solubleCanister1"))->property("canister").value<QObject *>(),
        helper()->canisterByOutput(IO::IOSoluble1Output));
    QCOMPARE(box(QStringLiteral("solubleCanister3"))->property("canister").value<QObject *>(),
        helper()->canisterByOutput(IO::IOSoluble3Output));
    QVERIFY(!shown(QStringLiteral("solubleCanister5")));
    QCOMPARE(text(QStringLiteral("mixerABox")), QStringLiteral("Mixer A"));
    QCOMPARE(text(QStringLiteral("mixerCBox")), QStringLiteral("Mixer C"));
    // No mixer D in the group: its box is drawn empty.
    QVERIFY(shown(QStringLiteral("mixerDBox")));
    QCOMPARE(text(QStringLiteral("mixerDBox")), QString());
    QVERIFY(!shown(QStringLiteral("mixerEBox")));
    QVERIFY(shown(QStringLiteral("multicupCheckBox")));
    QVERIFY(!shown(QStringLiteral("customerFirmEspressoBlock")));
    QVERIFY(!modified());
    QTRY_VERIFY(coloursShown());
    QVERIFY(!m_pages->picture(QStringLiteral("physicallayoutveltamiravel")).isEmpty());
}

// The espresso side, the dry sugar, the door canister and the instant canisters go on a full-instant machine, where
// mixer E and its cold pump come; the dry sugar goes on a semi-automatic one; the door canister gives way to a tea
// brewer on an espresso machine. The pumps and the cold pumps stay.
void TestTechnicalLayoutModels::veltaMirBoxesPerMachineKind_data()
{
    QTest::addColumn<bool>("fullInstant");
    QTest::addColumn<bool>("semiAutomatic");
    QTest::addColumn<bool>("teaBrewer");
    QTest::addColumn<QStringList>("shownBoxes");
    QTest::addColumn<QStringList>("hiddenBoxes");
    QStringList const always { "pumpsRow", "mixerABox", "mixerDBox", "coldPumpsRow", "coldPumpA", "coldPumpD" };
    QTest::newRow("espresso machine") << false << false << false
                                      << always
            + QStringList { "espressoBlock", "drySugarBox", "doorCanisterBox", "instantCanisters" }
                                      << QStringList { "mixerEBox", "coldPumpE" };
    QTest::newRow("espresso machine with a tea brewer")
        << false << false << true << always + QStringList { "espressoBlock", "drySugarBox", "instantCanisters" }
        << QStringList { "doorCanisterBox", "mixerEBox" };
    QTest::newRow("full instant") << true << false << false << always + QStringList { "mixerEBox", "coldPumpE" }
                                  << QStringList { "espressoBlock", "drySugarBox", "doorCanisterBox",
                                         "instantCanisters" };
    QTest::newRow("semi-automatic") << false << true << false
                                    << always + QStringList { "espressoBlock", "doorCanisterBox", "instantCanisters" }
                                    << QStringList { "drySugarBox", "mixerEBox" };
}

void TestTechnicalLayoutModels::veltaMirBoxesPerMachineKind()
{
    QFETCH(bool, fullInstant);
    QFETCH(bool, semiAutomatic);
    QFETCH(bool, teaBrewer);
    QFETCH(QStringList, shownBoxes);
    QFETCH(QStringList, hiddenBoxes);
    QVERIFY(openPage(VeltaMiravel));
    auto restore = qScopeGuard([this] { editor()->discardPhysicalLayout(); });
    machine()->setHasInstantBoiler(fullInstant);
    machine()->setHasEspressoBoiler(!fullInstant);
    machine()->setIsSemiautomatic(semiAutomatic);
    machine()->setHasTeaBrewer(teaBrewer);
    emit helper()->physicalLayoutChanged();
    m_root->waitForFrame();
    QCOMPARE(helper()->isFullInstant(), fullInstant);
    for (QString const &name : shownBoxes)
        QVERIFY2(shown(name), qPrintable(name));
    for (QString const &name : hiddenBoxes)
        QVERIFY2(!shown(name), qPrintable(name));
}

// Mixers A and D are always drawn; B and C show the hot-water mixer in their place when it stands there, else an
// empty box. The mixers do not react to a tap.
void TestTechnicalLayoutModels::veltaMirMixers_data()
{
    QTest::addColumn<QString>("pumpsLayout");
    QTest::addColumn<QStringList>("mixers");
    QTest::newRow("four mixers") << "Mixer A | Mixer B | Mixer C | Mixer D"
                                 << QStringList { "Mixer A", "Mixer B", "Mixer C", "Mixer D" };
    QTest::newRow("hot water in B's place")
        << "Mixer A | HotWater| Mixer C | Mixer D" << QStringList { "Mixer A", "Hot Water", "Mixer C", "Mixer D" };
    QTest::newRow("hot water in C's place")
        << "Mixer A | Mixer B | HotWater| Mixer D" << QStringList { "Mixer A", "Mixer B", "Hot Water", "Mixer D" };
    QTest::newRow("B empty") << "Mixer A |  Empty  | Mixer C | Mixer D"
                             << QStringList { "Mixer A", "", "Mixer C", "Mixer D" };
}

void TestTechnicalLayoutModels::veltaMirMixers()
{
    QFETCH(QString, pumpsLayout);
    QFETCH(QStringList, mixers);
    QVERIFY(openPage(VeltaMiravel));
    auto restore = qScopeGuard([this] { editor()->discardPhysicalLayout(); });
    QVERIFY(helper()->changePumpsLayout(pumpsLayout));
    m_root->waitForFrame();
    QStringList drawn;
    for (char const *name : { "mixerABox", "mixerBBox", "mixerCBox", "mixerDBox" }) {
        QVERIFY2(shown(QLatin1String(name)), name);
        drawn << text(QLatin1String(name));
    }
    QCOMPARE(drawn, mixers);
    QCOMPARE(box(QStringLiteral("mixerBBox"))->property("backgroundColor").value<QColor>(),
        QColor(mixers.at(1).isEmpty() ? "white" : "#fcd5b5"));
    // Mixer D changed from the empty box: the page is modified.
    QVERIFY(modified());
    for (char const *name : { "mixerABox", "mixerBBox", "mixerDBox" }) {
        QVERIFY(tap(QLatin1String(name)));
        m_root->waitForFrame();
        QVERIFY2(!confirmDialog()->isVisible() && !listDialog()->isVisible(), name);
    }
}

// A tap on an instant canister asks the canister-modification confirmation; Modify offers the helper's pumps
// layouts and the one chosen is built, Cancel changes nothing.
void TestTechnicalLayoutModels::veltaMirCanisterOffersThePumpsLayouts_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("changed");
    QTest::newRow("Modify, then a layout") << "confirmButton" << true;
    QTest::newRow("Cancel") << "cancelButton" << false;
}

void TestTechnicalLayoutModels::veltaMirCanisterOffersThePumpsLayouts()
{
    QFETCH(QString, button);
    QFETCH(bool, changed);
    QVERIFY(openPage(VeltaMiravel));
    auto restore = qScopeGuard([this] { editor()->discardPhysicalLayout(); });
    QQuickItem *canister = RootWindowFixture::itemIn(box(QStringLiteral("solubleCanister1")), "canisterArea");
    QVERIFY(canister && canister->isEnabled());
    QVERIFY(tap(canister));
    QTRY_VERIFY(confirmDialog()->isVisible());
    QCOMPARE(confirmDialog()->property("title").toString(), QStringLiteral("Canisters modification"));
    QVERIFY(answer(qPrintable(button)));
    if (!changed) {
        m_root->waitForFrame();
        QVERIFY(!listDialog()->isVisible());
        QVERIFY(!modified());
        return;
    }
    QTRY_VERIFY(listDialog()->isVisible());
    QCOMPARE(listDialog()->property("title").toString(), QStringLiteral("Pumps Layout"));
    QCOMPARE(listDialog()->property("count").toInt(), helper()->pumpsPossibleLayout().size());
    QVERIFY(choose(QStringLiteral("Mixer A | Mixer B | Mixer C | Mixer D")));
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Pumps Layout successfully changed"));
    QCOMPARE(helper()->currentPumpsLayoutString(), QStringLiteral("Mixer A | Mixer B | Mixer C | Mixer D"));
    QTRY_COMPARE(text(QStringLiteral("mixerDBox")), QStringLiteral("Mixer D"));
    QVERIFY(modified());
}

// An arrow reacts where the settings' position and the helper both allow it ("light yellow" behind it); a tap moves
// the canister to the next mixer and the page is modified.
void TestTechnicalLayoutModels::veltaMirArrows_data()
{
    QTest::addColumn<QString>("delegate");
    QTest::addColumn<int>("output");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<bool>("clickable");
    QTest::newRow("middle canister of the right group")
        << "solubleCanister2" << int(IO::IOSoluble2Output) << QList<int> { 4, 5, 6 } << false;
    QTest::newRow("canister between mixers B and C")
        << "solubleCanister3" << int(IO::IOSoluble3Output) << QList<int> { 4, 5, 6 } << true;
    QTest::newRow("its position kept still")
        << "solubleCanister3" << int(IO::IOSoluble3Output) << QList<int> { 4, 6 } << false;
}

void TestTechnicalLayoutModels::veltaMirArrows()
{
    QFETCH(QString, delegate);
    QFETCH(int, output);
    QFETCH(QList<int>, positions);
    QFETCH(bool, clickable);
    auto *settings = static_cast<HardwareSettings *>(m_root->settings());
    QList<int> const family = settings->*(&SettingsAccess::m_canisterArrowClickable);
    settings->*(&SettingsAccess::m_canisterArrowClickable) = positions;
    auto restore = qScopeGuard([this, settings, family] {
        editor()->discardPhysicalLayout();
        settings->*(&SettingsAccess::m_canisterArrowClickable) = family;
    });
    QVERIFY(openPage(VeltaMiravel));
    QQuickItem *canister = box(delegate);
    QVERIFY(canister);
    QCOMPARE(canister->property("isArrowClickable").toBool(), clickable);
    QQuickItem *arrow = RootWindowFixture::itemIn(canister, "arrowBox");
    QCOMPARE(arrow->property("color").value<QColor>(), QColor(clickable ? "light yellow" : "white"));
    Pump const *before = helper()->canisterByOutput(output)->mainPump();
    m_root->waitForFrame();
    m_root->click(RootWindowFixture::itemIn(canister, "arrowArea"));
    Pump const *after = helper()->canisterByOutput(output)->mainPump();
    QCOMPARE(after != before, clickable);
    if (clickable) {
        QCOMPARE(after->logicalId(), IO::Instant3Pump);
        QTRY_VERIFY(canister->property("arrowModified").toBool());
        QVERIFY(modified());
    } else {
        QVERIFY(!modified());
    }
}

// Mixer D has its cold pump: a tap offers the free cold valves for its output and the choice is drawn under it.
void TestTechnicalLayoutModels::veltaMirColdPumpUnderMixerD()
{
    QVERIFY(openPage(VeltaMiravel));
    auto restore = qScopeGuard([this] { editor()->discardPhysicalLayout(); });
    QVERIFY(helper()->changePumpsLayout(QStringLiteral("Mixer A | Mixer B | Mixer C | Mixer D")));
    RootWindowFixture::call(m_body, "init");
    m_root->waitForFrame();
    QCOMPARE(text(QStringLiteral("coldPumpD")), QStringLiteral("None"));
    QVERIFY(!modified());
    QVERIFY(tap(QStringLiteral("coldPumpD")));
    QTRY_VERIFY(listDialog()->isVisible());
    QCOMPARE(listDialog()->property("title").toString(), QStringLiteral("Choose Cold Pump"));
    QVERIFY(choose(QStringLiteral("EV Cold 2 (3 ways)")));
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Pumps Layout successfully changed"));
    Pump const *cold = helper()->coldPumpMixerD();
    QVERIFY(cold);
    QCOMPARE(cold->output(), IO::IOValveColdWaterStill2);
    QCOMPARE(cold->mixerPhysicalOutput(), helper()->mixerD()->mixerPhysicalOutput());
    QTRY_COMPARE(text(QStringLiteral("coldPumpD")), QStringLiteral("EV Cold 2 (3 ways)"));
    QVERIFY(modified());
}

// The door canister's box tells whether the model's door canister is there; Modify switches it through the helper,
// Cancel keeps it, and the helper's refusal shows its toast.
void TestTechnicalLayoutModels::veltaMirDoorCanister_data()
{
    QTest::addColumn<bool>("placeTaken");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("changed");
    QTest::newRow("present, Modify") << false << "confirmButton"
                                     << "Present"
                                     << "Not Present"
                                     << "" << true;
    QTest::newRow("present, Cancel") << false << "cancelButton"
                                     << "Present"
                                     << "Present"
                                     << "" << false;
    QTest::newRow("absent, its place taken") << true << "confirmButton"
                                             << "Not Present"
                                             << "Not Present" << TeaBrewerRefusal << false;
}

void TestTechnicalLayoutModels::veltaMirDoorCanister()
{
    QFETCH(bool, placeTaken);
    QFETCH(QString, button);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, toast);
    QFETCH(bool, changed);
    QVERIFY(openPage(VeltaMiravel));
    auto restore = qScopeGuard([this] { editor()->discardPhysicalLayout(); });
    // Without the tea brewer, whose place the door canister takes on an espresso machine.
    machine()->setHasTeaBrewer(false);
    if (placeTaken) {
        // The soup goes, and a canister stands where a new door canister would go.
        QVERIFY(helper()->onCanisterDoorClicked());
        QVERIFY(helper()->createInstantCanister(helper()->mixerC(), IO::IOSoluble5Output, QStringLiteral("Fifth"),
            QStringLiteral("#aaaaaa"), Canister::NoCanister, Canister::CanisterGroupId(1)));
    }
    emit helper()->physicalLayoutChanged();
    RootWindowFixture::call(m_body, "init");
    m_root->waitForFrame();
    QVERIFY(shown(QStringLiteral("doorCanisterBox")));
    QCOMPARE(text(QStringLiteral("doorCanisterState")), before);
    resetToast();
    QVERIFY(tap(QStringLiteral("doorCanisterArea")));
    QTRY_VERIFY(confirmDialog()->isVisible());
    QCOMPARE(confirmDialog()->property("title").toString(), QStringLiteral("Canisters modification"));
    QVERIFY(answer(qPrintable(button)));
    if (!toast.isEmpty())
        QTRY_COMPARE(m_pages->toast(), toast);
    QTRY_COMPARE(text(QStringLiteral("doorCanisterState")), after);
    QCOMPARE(modified(), changed);
}

// Switching the cold unit on is refused on the standard and the customer firm's VeltaMiravel editions while a
// grinder adjusts itself; other editions, the running model and switching off are not refused.
void TestTechnicalLayoutModels::veltaMirColdUnitKit_data()
{
    QTest::addColumn<bool>("standForVeltaMiravel");
    QTest::addColumn<int>("subtype");
    QTest::addColumn<bool>("grinder1");
    QTest::addColumn<bool>("grinder2");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("refused");
    using S = HardwareSettings;
    QTest::newRow("standard edition, grinder 1 automatic")
        << true << int(S::SubtypeVeltaMiravelStd) << true << false << false << true;
    QTest::newRow("customer firm's edition, grinder 2 automatic")
        << true << int(S::SubtypeVeltaMiravelTossani) << false << true << false << true;
    QTest::newRow("standard edition, no automatic grinder")
        << true << int(S::SubtypeVeltaMiravelStd) << false << false << false << false;
    QTest::newRow("plus edition, grinder 1 automatic")
        << true << int(S::SubtypeVeltaMiravelPlus) << true << false << false << false;
    QTest::newRow("standard edition, switching off")
        << true << int(S::SubtypeVeltaMiravelStd) << true << true << true << false;
    QTest::newRow("running model, grinder 1 automatic") << false << -1 << true << false << false << false;
}

void TestTechnicalLayoutModels::veltaMirColdUnitKit()
{
    QFETCH(bool, standForVeltaMiravel);
    QFETCH(int, subtype);
    QFETCH(bool, grinder1);
    QFETCH(bool, grinder2);
    QFETCH(bool, on);
    QFETCH(bool, refused);
    EspressoSettings *espresso = configuration()->machineSettings()->espressoSettings();
    QVERIFY(openPage(VeltaMiravel));
    auto restore = qScopeGuard([this, espresso] {
        m_root->environment()->setMachineModel(HardwareEnvironment::NewFenzo);
        static_cast<HardwareSettings *>(m_root->settings())->setModelSubtype(m_subtype);
        espresso->setHasAutoAdjustementGrinder1(false);
        espresso->setHasAutoAdjustementGrinder2(false);
        editor()->discardPhysicalLayout();
    });
    espresso->setHasAutoAdjustementGrinder1(grinder1);
    espresso->setHasAutoAdjustementGrinder2(grinder2);
    if (machine()->hasColdWaterUnit() != on)
        helper()->onDigitalOutputColdWaterPumpClicked();
    RootWindowFixture::call(m_body, "init");
    QQuickItem *check = box(QStringLiteral("coldUnitCheckBox"));
    QVERIFY(RootWindowFixture::isShown(check));
    QCOMPARE(check->property("checked").toBool(), on);
    resetToast();
    if (standForVeltaMiravel)
        standFor(HardwareEnvironment::VeltaMiravel, HardwareSettings::MachineModelSubtype(subtype));
    QVERIFY(tap(check));
    bool const expected = refused ? on : !on;
    QCOMPARE(machine()->hasColdWaterUnit(), expected);
    QCOMPARE(check->property("checked").toBool(), expected);
    QCOMPARE(m_pages->toast(), refused ? GrinderRefusal : NoToast);
    QCOMPARE(modified(), !refused);
}

// The multicup kit's box switches the machine's multicup at once; the save under the kept label stores it.
void TestTechnicalLayoutModels::veltaMirMulticupKitIsSaved()
{
    QVERIFY(openPage(VeltaMiravel));
    QString const multicup = QStringLiteral("SELECT has_multicup FROM Physical_Machine WHERE id_configuration = 7");
    QCOMPARE(m_pages->stored(multicup), QStringLiteral("0"));
    QQuickItem *check = box(QStringLiteral("multicupCheckBox"));
    QVERIFY(tap(check));
    QVERIFY(machine()->hasMulticup());
    QVERIFY(check->property("checked").toBool());
    QVERIFY(modified());
    TechnicalPagesHost::save(m_body);
    // The layout's name differs from the label: the name choice, the label kept.
    QTRY_VERIFY(saveNameDialog()->isVisible());
    m_root->waitForFrame();
    QVERIFY(m_root->click(saveNameDialog(), QStringLiteral("thirdButton")));
    QTRY_COMPARE(m_pages->stored(multicup), QStringLiteral("1"));
    QCOMPARE(
        m_pages->stored(QStringLiteral("SELECT label FROM Configuration WHERE id_configuration = 7")), FixtureLabel);
    QTRY_VERIFY(!modified());
}

// On both pages a tap on the espresso side asks the canister-modification confirmation and offers the helper's
// espresso layouts, the current one preselected; another one is built. A layout the helper refuses gives these
// models' refusal text.
void TestTechnicalLayoutModels::espressoLayouts_data()
{
    QTest::addColumn<int>("model");
    QTest::newRow("VeltaMiravel") << int(VeltaMiravel);
    QTest::newRow("Tamber") << int(Tamber);
}

void TestTechnicalLayoutModels::espressoLayouts()
{
    QFETCH(int, model);
    QVERIFY(openPage(Model(model)));
    auto restore = qScopeGuard([this] { editor()->discardPhysicalLayout(); });
    QString const current = helper()->currentEspressoLayoutString();
    QStringList const offered = helper()->leftPossibleLayout();
    QString other;
    for (QString const &name : offered) {
        if (name != current && name != helper()->espressoLayoutToString(AbstractPhysicalLayoutHelper::FullInstant))
            other = name;
    }
    QVERIFY2(!other.isEmpty(), qPrintable(offered.join(',')));
    QVERIFY(tap(QStringLiteral("espressoArea")));
    QTRY_VERIFY(confirmDialog()->isVisible());
    QCOMPARE(confirmDialog()->property("title").toString(), QStringLiteral("Canisters modification"));
    QVERIFY(answer("confirmButton"));
    QTRY_VERIFY(listDialog()->isVisible());
    QCOMPARE(listDialog()->property("title").toString(), QStringLiteral("Espresso Layout"));
    QCOMPARE(listDialog()->property("selectedIndex").toInt(), helper()->currentEspressoLayoutIndex());
    QVERIFY(choose(other));
    QTRY_COMPARE(m_pages->toast(), QStringLiteral("Espresso Layout successfully changed"));
    QCOMPARE(helper()->currentEspressoLayoutString(), other);
    QVERIFY(modified());
    RootWindowFixture::call(m_body, "espressoLayoutChosen", { 0, QStringLiteral("No such layout") });
    QTRY_COMPARE(m_pages->toast(),
        QStringLiteral("It's impossible to have Roast and Ground ingredient if the espresso brewer is a Q6100 Horeca"));
}

// Never on the customer firm's edition, not even in debug mode.
void TestTechnicalLayoutModels::tamberAvailability_data()
{
    QTest::addColumn<bool>("customerFirm");
    QTest::addColumn<bool>("debugMode");
    QTest::addColumn<bool>("available");
    QTest::newRow("standard edition") << false << false << true;
    QTest::newRow("customer firm") << true << false << false;
    QTest::newRow("customer firm in debug mode") << true << true << false;
}

void TestTechnicalLayoutModels::tamberAvailability()
{
    QFETCH(bool, customerFirm);
    QFETCH(bool, debugMode);
    QFETCH(bool, available);
    auto restore = qScopeGuard([this] {
        zttools::envvar::EnvVars::ModelTamberTossani.set(false);
        context()->setContextProperty(QStringLiteral("isDebugMode"), m_flags.value(QStringLiteral("isDebugMode")));
        QVERIFY(showModel(Tamber));
    });
    zttools::envvar::EnvVars::ModelTamberTossani.set(customerFirm);
    context()->setContextProperty(QStringLiteral("isDebugMode"), debugMode);
    QVERIFY(showModel(Tamber));
    MenuItem *page = m_pages->entry(LayoutPage);
    QVERIFY(page);
    QCOMPARE(page->title(), QStringLiteral("Physical Layout"));
    QCOMPARE(page->availabilityCondition(), available);
    if (!available) {
        page->availabilityError();
        QTRY_COMPARE(m_pages->toast(), NotPermitted);
    }
}

// One column per soluble, hot-water or tea-brewer pump, in the machine's descending order: the pump's box (the tea
// brewer in light green, the hot water plain and still) over the canisters it feeds, the door canister marked; no
// cold pumps under the mixers.
void TestTechnicalLayoutModels::tamberColumns()
{
    QVERIFY(openPage(Tamber));
    QStringList order;
    for (QQuickItem *column : box(QStringLiteral("mixerColumns"))->childItems()) {
        if (column->isVisible() && !column->objectName().isEmpty())
            order << column->objectName();
    }
    QList<int> expected;
    QQmlListReference const pumps(machine(), "pumpsDescendingOrder");
    for (int p = 0; p < pumps.count(); ++p) {
        auto const *pump = qobject_cast<Pump *>(pumps.at(p));
        if (pump->isSolubleOrHotWater())
            expected << pump->logicalId();
    }
    QStringList expectedNames;
    for (int id : expected)
        expectedNames << QStringLiteral("mixerColumn_%1").arg(id);
    QCOMPARE(order, expectedNames);
    QCOMPARE(QSet<int>(expected.cbegin(), expected.cend()),
        QSet<int>({ IO::Instant1Pump, IO::Instant2Pump, IO::Instant3Pump, IO::TeaBrewerPump, IO::HotWaterPump }));

    // Each canister as the core names its kind; the door canister (output 56 on an espresso machine) marked.
    auto kind = [this](int output) { return helper()->canisterByOutput(output)->canisterTypeToString(); };
    QCOMPARE(columnTexts(IO::Instant1Pump), QStringList({ "Mixer A", kind(IO::IOSoluble1Output) }));
    QCOMPARE(columnTexts(IO::Instant2Pump),
        QStringList({ "Mixer B", kind(IO::IOSoluble2Output), kind(IO::IOSoluble3Output) }));
    QCOMPARE(columnTexts(IO::Instant3Pump), QStringList({ "Mixer C", kind(IO::IOSoluble6Output) + " (Door)" }));
    QCOMPARE(columnTexts(IO::TeaBrewerPump), QStringList({ "Tea Brewer", kind(IO::IOSoluble4Output) }));
    QCOMPARE(columnTexts(IO::HotWaterPump), QStringList({ "Hot Water" }));
    QCOMPARE(kind(IO::IOSoluble1Output), QStringLiteral("Canister 1"));
    auto colour = [this](int mixer) {
        return inColumn(mixer, QStringLiteral("mixerBox"))->property("backgroundColor").value<QColor>();
    };
    QCOMPARE(colour(IO::TeaBrewerPump), QColor("lightgreen"));
    QCOMPARE(colour(IO::Instant2Pump), QColor("#fcd5b5"));
    QCOMPARE(colour(IO::HotWaterPump), QColor("white"));
    QVERIFY(!inColumn(IO::HotWaterPump, QStringLiteral("mixerBox"))->property("isClickable").toBool());
    QVERIFY(!box(QStringLiteral("coldPumpsRow")) && !box(QStringLiteral("coldPumpA")));
    QVERIFY(shown(QStringLiteral("espressoBlock")));
    QVERIFY(shown(QStringLiteral("drySugarBox")));
    QVERIFY(shown(QStringLiteral("doorCanisterBox")));
    QCOMPARE(text(QStringLiteral("dualCupState")), QStringLiteral("Present"));
    QTRY_VERIFY(coloursShown());
    QVERIFY(!m_pages->picture(QStringLiteral("physicallayouttamber")).isEmpty());
}

// What a tap asks: mixer A and the tea brewer the tea-brewer question without title bar (Modify switches the tea
// brewer through the helper, Cancel without a tea brewer goes on to the canister-modification confirmation), another
// mixer and a canister the canister-modification confirmation and then the pumps or the canisters layouts; the
// hot-water box nothing.
void TestTechnicalLayoutModels::tamberTaps_data()
{
    QTest::addColumn<bool>("withoutTeaBrewer");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("thenConfirmation");
    QTest::addColumn<QString>("thenList");
    QTest::addColumn<bool>("switched");
    QString const toBrewer = QStringLiteral("Do you want to change this mixer into Tea Brewer?");
    QString const toMixer = QStringLiteral("Do you want to change Tea Brewer into regular mixer ?");
    QString const confirmation = QStringLiteral(
        "Informations linked to modified canisters will be lost, are you sure you want to modify them ?");
    QTest::newRow("mixer A, Modify") << true << int(IO::Instant1Pump) << "mixerBox" << toBrewer << "confirmButton"
                                     << false << "" << true;
    QTest::newRow("mixer A, Cancel") << true << int(IO::Instant1Pump) << "mixerBox" << toBrewer << "cancelButton"
                                     << true << "" << false;
    QTest::newRow("tea brewer, Modify") << false << int(IO::TeaBrewerPump) << "mixerBox" << toMixer << "confirmButton"
                                        << false << "" << true;
    QTest::newRow("tea brewer, Cancel") << false << int(IO::TeaBrewerPump) << "mixerBox" << toMixer << "cancelButton"
                                        << false << "" << false;
    QTest::newRow("mixer B") << false << int(IO::Instant2Pump) << "mixerBox" << confirmation << "confirmButton" << false
                             << "Pumps Layout" << false;
    QTest::newRow("a canister") << false << int(IO::Instant2Pump) << "columnCanister_52" << confirmation
                                << "confirmButton" << false << "Canisters Layout" << false;
    QTest::newRow("a canister, Cancel") << false << int(IO::Instant2Pump) << "columnCanister_52" << confirmation
                                        << "cancelButton" << false << "" << false;
    QTest::newRow("hot water") << false << int(IO::HotWaterPump) << "mixerBox"
                               << ""
                               << "" << false << "" << false;
}

void TestTechnicalLayoutModels::tamberTaps()
{
    QFETCH(bool, withoutTeaBrewer);
    QFETCH(int, column);
    QFETCH(QString, element);
    QFETCH(QString, question);
    QFETCH(QString, button);
    QFETCH(bool, thenConfirmation);
    QFETCH(QString, thenList);
    QFETCH(bool, switched);
    QVERIFY(openPage(Tamber));
    auto restore = qScopeGuard([this] { editor()->discardPhysicalLayout(); });
    if (withoutTeaBrewer) {
        // The machine without its tea brewer: the mixer on valve 82 can become one.
        QVERIFY(helper()->removePump(helper()->pump(IO::TeaBrewerPump)));
        machine()->setHasTeaBrewer(false);
        RootWindowFixture::call(m_body, "init");
    }
    QVERIFY(tap(inColumn(column, element)));
    if (question.isEmpty()) {
        m_root->waitForFrame();
        QVERIFY(!confirmDialog()->isVisible());
        QVERIFY(!modified());
        return;
    }
    QTRY_VERIFY(confirmDialog()->isVisible());
    QCOMPARE(confirmDialog()->property("text").toString(), question);
    bool const teaBrewerQuestion = !question.startsWith(QLatin1String("Informations"));
    QCOMPARE(confirmDialog()->property("showTitleBar").toBool(), !teaBrewerQuestion);
    QVERIFY(answer(qPrintable(button)));
    if (thenConfirmation) {
        QTRY_VERIFY(confirmDialog()->isVisible());
        QCOMPARE(confirmDialog()->property("title").toString(), QStringLiteral("Canisters modification"));
        QVERIFY(confirmDialog()->property("showTitleBar").toBool());
        QVERIFY(answer("cancelButton"));
    }
    if (!thenList.isEmpty()) {
        QTRY_VERIFY(listDialog()->isVisible());
        QCOMPARE(listDialog()->property("title").toString(), thenList);
        QMetaObject::invokeMethod(listDialog(), "close");
    }
    m_root->waitForFrame();
    QVERIFY(!confirmDialog()->isVisible());
    QCOMPARE(m_tamberHelper->teaBrewerSwitched, switched);
    if (withoutTeaBrewer) {
        QCOMPARE(machine()->hasTeaBrewer(), switched);
        if (switched)
            QCOMPARE(helper()->pumpByOutput(IO::IOValveMixer2)->name(), QStringLiteral("Tea Brewer"));
    }
    QCOMPARE(modified(), switched);
}

// A long press takes a canister out of its column; the columns that would not take it are drawn refusing while it
// hovers. Dropped on a column, the helper is asked without assigning and, when it agrees, asked to move it; its own
// column and a place outside the columns leave it where it was.
void TestTechnicalLayoutModels::tamberCanisterDrag_data()
{
    using Ask = MixerMovesHelper::Ask;
    QTest::addColumn<QList<int>>("taking");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QList<Ask>>("dropAsks");
    QTest::addColumn<int>("mixerAfter");
    int const milk = IO::IOSoluble1Output;
    int const b = IO::Instant2Pump;
    QTest::newRow("to a column that refuses")
        << QList<int>() << "mixerColumn_3" << QList<Ask> { { milk, b, false } } << int(IO::Instant1Pump);
    QTest::newRow("to a column that takes it")
        << QList<int> { b } << "mixerColumn_3" << QList<Ask> { { milk, b, false }, { milk, b, true } } << b;
    QTest::newRow("back to its own column")
        << QList<int> { b } << "mixerColumn_2" << QList<Ask>() << int(IO::Instant1Pump);
    QTest::newRow("outside the columns") << QList<int> { b } << "layoutHint" << QList<Ask>() << int(IO::Instant1Pump);
}

void TestTechnicalLayoutModels::tamberCanisterDrag()
{
    using Ask = MixerMovesHelper::Ask;
    QFETCH(QList<int>, taking);
    QFETCH(QString, target);
    QFETCH(QList<Ask>, dropAsks);
    QFETCH(int, mixerAfter);
    QVERIFY(openPage(Tamber));
    auto restore = qScopeGuard([this] { editor()->discardPhysicalLayout(); });
    m_tamberHelper->taking = taking;
    QMap<int, bool> const refusing = dragCanister(IO::IOSoluble1Output, box(target));
    QVERIFY(!refusing.isEmpty());
    // Asked once per other column as the drag started, without assigning.
    QList<Ask> const asked = m_tamberHelper->asked;
    int const others = refusing.size() - 1;
    QVERIFY(asked.size() >= others);
    for (int a = 0; a < others; ++a) {
        QVERIFY(!asked.at(a).assign);
        QVERIFY(asked.at(a).mixer != IO::Instant1Pump);
        QCOMPARE(refusing.value(asked.at(a).mixer), !taking.contains(asked.at(a).mixer));
    }
    QVERIFY(!refusing.value(IO::Instant1Pump));
    QCOMPARE(asked.mid(others), dropAsks);
    QTRY_VERIFY(!box(QStringLiteral("dragGhost"))->isVisible());
    QCOMPARE(helper()->canisterByOutput(IO::IOSoluble1Output)->mainPump()->logicalId(), IO::LogicalPumpId(mixerAfter));
    QTRY_COMPARE(
        columnTexts(mixerAfter).contains(helper()->canisterByOutput(IO::IOSoluble1Output)->canisterTypeToString()),
        true);
    QCOMPARE(modified(), mixerAfter != IO::Instant1Pump);
}

// No helper of this system offers the dual cup's operation: the box shows the machine's dual cup and a tap does
// nothing.
void TestTechnicalLayoutModels::tamberDualCupWithoutTheModelsOperation()
{
    QVERIFY(openPage(Tamber));
    QVERIFY(m_tamberHelper->metaObject()->indexOfMethod("onDualCupClicked()") < 0);
    QCOMPARE(text(QStringLiteral("dualCupState")), QStringLiteral("Present"));
    QVERIFY(tap(QStringLiteral("dualCupArea")));
    m_root->waitForFrame();
    QVERIFY(!confirmDialog()->isVisible());
    QVERIFY(machine()->hasDualCup());
    QVERIFY(!modified());
}

// The door canister's box asks the confirmation; the base helper keeps the door canister and the page says why.
void TestTechnicalLayoutModels::tamberDoorCanisterRefused()
{
    QVERIFY(openPage(Tamber));
    QCOMPARE(text(QStringLiteral("doorCanisterState")), QStringLiteral("Present"));
    resetToast();
    QVERIFY(tap(QStringLiteral("doorCanisterArea")));
    QVERIFY(answer("confirmButton"));
    QTRY_COMPARE(m_pages->toast(), TeaBrewerRefusal);
    QCOMPARE(text(QStringLiteral("doorCanisterState")), QStringLiteral("Present"));
    QVERIFY(!modified());
}

// The cold unit's box switches the unit through the helper, as on the running model's page, and counts as a change.
void TestTechnicalLayoutModels::tamberColdUnitKit()
{
    QVERIFY(openPage(Tamber));
    auto restore = qScopeGuard([this] { editor()->discardPhysicalLayout(); });
    configuration()->machineSettings()->espressoSettings()->setHasAutoAdjustementGrinder1(true);
    auto grinder = qScopeGuard(
        [this] { configuration()->machineSettings()->espressoSettings()->setHasAutoAdjustementGrinder1(false); });
    QQuickItem *check = box(QStringLiteral("coldUnitCheckBox"));
    QVERIFY(check->property("checked").toBool());
    QVERIFY(tap(check));
    QVERIFY(!machine()->hasColdWaterUnit());
    QVERIFY(!check->property("checked").toBool());
    QVERIFY(modified());
    QVERIFY(tap(check));
    QVERIFY(machine()->hasColdWaterUnit());
    QVERIFY(!modified());
}

// A canister moved to another mixer is stored on it by the save under the kept label.
void TestTechnicalLayoutModels::tamberMovedCanisterIsSaved()
{
    QVERIFY(openPage(Tamber));
    QCOMPARE(m_pages->stored(storedCanister("logical_pump_id", IO::IOSoluble1Output)), QStringLiteral("2"));
    m_tamberHelper->taking = { IO::Instant2Pump };
    QVERIFY(!dragCanister(IO::IOSoluble1Output, box(QStringLiteral("mixerColumn_3"))).isEmpty());
    QTRY_VERIFY(modified());
    TechnicalPagesHost::save(m_body);
    QTRY_VERIFY(saveNameDialog()->isVisible());
    m_root->waitForFrame();
    QVERIFY(m_root->click(saveNameDialog(), QStringLiteral("thirdButton")));
    QTRY_COMPARE(m_pages->stored(storedCanister("logical_pump_id", IO::IOSoluble1Output)), QStringLiteral("3"));
    QCOMPARE(
        m_pages->stored(QStringLiteral("SELECT label FROM Configuration WHERE id_configuration = 7")), FixtureLabel);
    QTRY_VERIFY(!modified());
}

ZT_ROOT_WINDOW_TEST_MAIN(TestTechnicalLayoutModels)

#include "tst_technicallayoutmodels.moc"
