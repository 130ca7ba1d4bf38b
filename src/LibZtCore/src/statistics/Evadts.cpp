/*
 * Builds the EVA-DTS report by walking shared arrays of extractors, binding them to the objects
 * they read and writing the values block by block. generate() runs on the caller's thread but
 * reads the machine, the payment devices and the database in short steps on the main thread. A
 * step collects entries, which the caller then appends in order, and WalkState carries the
 * position from one step to the next. The trailer comes last. The remaining methods supply
 * identification values and react to finished read-outs and received reports.
 */
#include "statistics/Evadts.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "configuration/GeneralSettings.h"
#include "configuration/ModelSettingsKeys.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/LocalClock.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/AuditDevice.h"
#include "payment/devices/BillValidatorDevice.h"
#include "payment/devices/CashlessDevice.h"
#include "payment/devices/ChangeGiverDevice.h"
#include "payment/devices/Token.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/Product.h"
#include "product/RecipeCustomization.h"
#include "statistics/AuditDevicesManager.h"
#include "statistics/EvadtsCustomizationSettings.h"
#include "statistics/EvadtsWalkObjects.h"
#include "statistics/EvadtsWalkSteps.h"
#include "statistics/Statistics.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QSemaphore>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>

using Mode = BaseEvadtsCustomizationSettings::EvadtsCustomizationMode;

namespace {

constexpr Mode Off = BaseEvadtsCustomizationSettings::Off;

// This and the two lookups below give null without a core environment, so their callers test the
// result.
Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }

Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

Payment *currentPayment() { return gCoreEnv ? gCoreEnv->payment() : nullptr; }

QString dateText(QDateTime const &time, char const *format)
{
    return time.isValid() ? time.toString(QLatin1String(format)) : QString(QLatin1String(""));
}

} // namespace

namespace {

// The length is deduced from the array reference, so passing a bare pointer fails to compile. The
// list receives the addresses of the shared extractors, not copies.
template <int N> void appendAll(QList<AbstractEvadtsExtr *> &list, EvadtsExtr (&array)[N])
{
    for (EvadtsExtr &extractor : array)
        list.append(&extractor);
}

// Runs the work on the main thread. Off it, the caller waits, unless its own thread is asked to stop (the
// hub asks before it joins the thread): then the work is dropped.
bool runOnMainThread(std::function<bool()> const &work)
{
    QCoreApplication *application = QCoreApplication::instance();
    // On the main thread the work has to run in place: waiting here for a queued call would block
    // the very event loop that must run it. Without an application there is no loop to post to.
    if (!application || QThread::currentThread() == application->thread())
        return work();
    struct State
    {
        QSemaphore done;
        std::atomic<bool> abandoned { false };
        bool result = false;
    };
    // Shared by the waiting caller and the posted lambda: when the caller gives up, the lambda's
    // copy keeps the semaphore and the flags alive until it has run.
    auto state = std::make_shared<State>();
    QMetaObject::invokeMethod(
        application,
        [state, work] {
            // Once the caller has given up, the object behind the pointers captured in the work
            // may be gone, so the work must not start.
            if (state->abandoned)
                return;
            // Stored before the release: the semaphore then guarantees that the waiting thread
            // sees the result.
            state->result = work();
            state->done.release();
        },
        Qt::QueuedConnection);
    // Waits in slices of 20 ms, so an interruption request is noticed after about that time, even
    // while the main thread is busy with something else.
    while (!state->done.tryAcquire(1, 20)) {
        if (QThread::currentThread()->isInterruptionRequested()) {
            state->abandoned = true;
            // The work may have started meanwhile: it ends before the main thread can ask to stop.
            if (state->done.tryAcquire(1, 0))
                return state->result;
            // The caller cannot tell this from work that returned false. walk() avoids the
            // question by posting work that returns true, so false there means a dropped step.
            return false;
        }
    }
    return state->result;
}

} // namespace

Evadts::Evadts(Statistics *statistics)
    : AbstractEvadts(nullptr)
    , m_pStatistics(statistics)
{
    setupExtractors(statistics ? statistics->plugin() : nullptr);
    QString supplier;
    if (gCoreEnv && gCoreEnv->hardwareSettings())
        supplier = gCoreEnv->hardwareSettings()->stringOptionalSetting(
            QLatin1String(modelsettingskeys::SupplierIdCode), QString());
    // The id is the supplier code followed by seven zeros: a code ABC gives ABC0000000, and
    // without hardware settings the zeros stand alone.
    setCommunicationId(supplier + QStringLiteral("0000000"));
}

Evadts::~Evadts() = default;

// A new extractor array has to be added here as well as to the walk, because walkStep() and its
// helpers name their arrays themselves and do not use this list.
QList<AbstractEvadtsExtr *> Evadts::allExtractors()
{
    QList<AbstractEvadtsExtr *> list;
    appendAll(list, evadtsHeaderExtractors);
    appendAll(list, evadtsSalesExtractors);
    appendAll(list, evadtsCashExtractors);
    appendAll(list, evadtsCashCoinsExtractors);
    appendAll(list, evadtsVendTokenVendsExtractors);
    appendAll(list, evadtsVendTokenAcceptedExtractors);
    appendAll(list, evadtsVendTokenIdentificationExtractors);
    appendAll(list, evadtsBillsExtractors);
    appendAll(list, evadtsCashlessDAExtractors);
    appendAll(list, evadtsCashlessDBExtractors);
    appendAll(list, evadtsBeverageExtractors);
    appendAll(list, evadtsBeverageSaleExtractors);
    appendAll(list, evadtsCustomizationExtractors);
    appendAll(list, evadtsUpsellingsExtractors);
    appendAll(list, evadtsIngredientExtractors);
    appendAll(list, evadtsAuditDeviceExtractors);
    appendAll(list, evadtsEventsExtractors);
    appendAll(list, evadtsTrailerExtractors);
    appendAll(list, evadtsCustomExtractors);
    appendAll(list, evadtsCoinsManualInventExtractors);
    appendAll(list, evadtsSatisfactionExtractors);
    appendAll(list, evadtsBeverageSalesAsLACoinExtractors);
    appendAll(list, evadtsBeverageSalesAsLACashlessFirstQuarterExtractors);
    appendAll(list, evadtsBeverageSalesAsLACashlessSecondQuarterExtractors);
    appendAll(list, evadtsBeverageSalesAsLACashlessThirdQuarterExtractors);
    appendAll(list, evadtsBeverageSalesAsLACashlessFourthQuarterExtractors);
    appendAll(list, evadtsBeverageSalesAsLADuplicateCoinExtractors);
    appendAll(list, evadtsBeverageSalesAsLACashless1FirstQuarterExtractors);
    appendAll(list, evadtsBeverageSalesAsLACashless1SecondQuarterExtractors);
    appendAll(list, evadtsBeverageSalesAsLACashless1ThirdQuarterExtractors);
    appendAll(list, evadtsBeverageSalesAsLACashless2FirstQuarterExtractors);
    appendAll(list, evadtsBeverageSalesAsLACashless2SecondQuarterExtractors);
    appendAll(list, evadtsBeverageSalesAsLACashless2ThirdQuarterExtractors);
    return list;
}

QVector<AbstractEvadtsExtr *> Evadts::headerExtractors()
{
    QVector<AbstractEvadtsExtr *> list;
    for (EvadtsExtr &extractor : evadtsHeaderExtractors)
        list.append(&extractor);
    return list;
}

// The order of the array is the order in which walk() reads and writes the trailer values.
QVector<AbstractEvadtsExtr *> Evadts::trailerExtractors()
{
    QVector<AbstractEvadtsExtr *> list;
    for (EvadtsExtr &extractor : evadtsTrailerExtractors)
        list.append(&extractor);
    return list;
}

// An extractor turned down by the base class is still enabled when its customisation mode equals
// the configured one: one marked Hallvik passes while Hallvik is set. A null extractor or a
// missing configuration leaves it disabled.
bool Evadts::isExtractorEnabled(AbstractEvadtsExtr const *extractor)
{
    if (AbstractEvadts::isExtractorEnabled(extractor))
        return true;
    Configuration *configuration = currentConfiguration();
    return extractor && configuration
        && extractor->customizationMode() == configuration->evadtsCustomizationSettings()->customizationMode();
}

bool productItemNumberLessThan(Product *first, Product *second)
{
    // Strictly less, so two products with the same number compare as equal, and stable_sort then
    // keeps them in the order of the configuration.
    return first && second && first->itemNumber() < second->itemNumber();
}

// The walk

namespace evadtswalk {

// A step ends when it holds this many requests or has run this long; the next product or block waits for the
// next turn of the main thread's event loop.
constexpr int RequestsPerStep = 300;
// 10 ms written in nanoseconds, 10,000,000, because it is compared with nsecsElapsed().
constexpr qint64 StepBudgetNs = 10 * 1000 * 1000;

// Both modes replace the price-list blocks of walkProduct() with the lists of the LaLists phase.
bool isLaMode(Mode mode)
{
    return mode == BaseEvadtsCustomizationSettings::Pa7ToLa1
        || mode == BaseEvadtsCustomizationSettings::Pa7ToLa1CashLess1_2;
}

bool isReportedProduct(Product const *product)
{
    // Snacks count even when they are not displayed, other types must be displayed, and upsellings
    // are left out in both cases. walkProduct() makes the same choice with a log line per refusal,
    // so the two have to be changed together.
    return (product->productType() == Product::SnackType || product->isDisplayed())
        && product->productType() != Product::UpsellingType;
}

} // namespace evadtswalk

// Holds what must survive between two steps. The main thread writes it during a step and the
// caller reads it after runOnMainThread() has returned true, so the two do not touch it at the
// same time and no lock is needed.
struct Evadts::WalkState
{
    enum Phase
    {
        Start,
        Cash,
        Devices,
        Products,
        Customizations,
        Upsellings,
        Ingredients,
        AuditDevices,
        Events,
        Satisfaction,
        LaLists,
        Done
    };

    Phase phase = Start;
    // The position within the current phase. It has to be set back to 0 before a phase that uses
    // it begins, or that phase would skip its first items.
    int index = 0;
    // Starts as true so that walk() runs a first step. After that it holds the return value of
    // walkStep().
    bool more = true;
    // The configuration's customisation mode as this step reads it.
    Mode mode = Off;
    EvadtsWalkStep step;
    // Guarded pointers, because the main thread's event loop runs between two steps: a product
    // deleted meanwhile turns null and is skipped.
    QVector<QPointer<Product>> products;
    QVector<QPointer<AbstractUpsellingItem>> upsellings;
    // Ids here and event names below are plain copies, so they need no guard against deletion
    // between steps.
    QVector<int> ingredients;
    QStringList events;
    QVector<QPointer<Product>> laProducts;
    QVector<EvadtsExtr *> laArrays;
};

// Binds one shared extractor to the object described by the binding and hands it to the step. A
// number of -2 or a null string in the binding means not given, and the extractor then keeps what
// an earlier call set.
void Evadts::take(
    WalkState &state, EvadtsExtr &extractor, QString const &defaultValue, Binding const &binding, bool closeOnFirst)
{
    // Entries the dictionary has not named are not part of the report.
    if (extractor.name().isEmpty())
        return;
    // Off fits each mode, while a special extractor passes in its own mode alone: with Hallvik
    // configured, those marked Off and Hallvik are taken and those marked Pux_Ira are not.
    Mode const mode = extractor.customizationMode();
    if (mode != Off && mode != state.mode)
        return;
    // The separate flag is needed because null is a meaningful generator: for a missing payment
    // device it replaces the one bound before.
    if (binding.setGenerator && extractor.generator() != binding.generator)
        extractor.setGenerator(binding.generator);
    if (binding.firstId != -2)
        extractor.setFirstId(binding.firstId);
    if (binding.secondId != -2)
        extractor.setSecondId(binding.secondId);
    if (binding.priceListNumber != -2)
        extractor.setPriceListNumber(binding.priceListNumber);
    if (binding.arrayIndex != -2)
        extractor.setArrayIndex(binding.arrayIndex);
    if (!binding.paymentDevice.isNull())
        extractor.setPaymentDevice(binding.paymentDevice);
    // isNull() separates a name that was not given from one that is empty. An empty name is
    // applied, so the previous item's name does not remain.
    if (!binding.firstName.isNull())
        extractor.setFirstName(binding.firstName);
    if (!binding.secondName.isNull())
        extractor.setSecondName(binding.secondName);
    // Data element 1 marks the start of a block here, so whatever came before it is ended first.
    if (closeOnFirst && extractor.dataId() == 1)
        state.step.closeBlock();
    state.step.take(extractor, defaultValue);
}

// The order of the array is the order of the entries in the report. The size is trusted as passed,
// since a pointer carries no length.
void Evadts::takeAll(WalkState &state, EvadtsExtr *array, int size, QString const &defaultValue, Binding const &binding)
{
    for (int i = 0; i < size; ++i)
        take(state, array[i], defaultValue, binding);
}

// Works for real arrays. With a pointer, sizeof would measure the pointer and the count would be
// wrong, which is why the LaLists phase calls takeAll() itself.
#define ZT_TAKE_ALL(array, defaultValue, binding)                                                                      \
    takeAll(state, array, int(sizeof(array) / sizeof(array[0])), defaultValue, binding)

bool Evadts::generate(QObject *pOwner) { return walk(pOwner); }

// Returns false when the caller is not the owner or when its thread is asked to stop. After a
// stop, the entries appended so far remain in the report, so its content must not be used as
// complete.
bool Evadts::walk(QObject *pOwner)
{
    // Checked before clear(), so a caller that does not own the report cannot wipe one that
    // belongs to somebody else.
    if (!checkIsOwner(pOwner)) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics) << "virtual bool Evadts::generate(QObject*)"
                                                             << "Trying to use generate while not the owner !";
        return false;
    }
    clear();
    // The state goes with the last step handed over, which may outlive an abandoned walk.
    auto state = std::make_shared<WalkState>();
    while (state->more) {
        // The step reads on the main thread, while the entries are appended below on the caller's
        // thread. That keeps the main thread's share short and lets it handle its events between
        // steps.
        bool const stepped = runOnMainThread([this, state] {
            state->more = walkStep(*state);
            return true;
        });
        if (!stepped)
            return false;
        for (EvadtsWalkEntry const &entry : state->step.entries()) {
            // Such an entry stands for the end of a block and not for a value, so it must be
            // handled in its place in the sequence.
            if (entry.closesBlock)
                closeBlock();
            else
                append(entry.value, entry.blockName, entry.blockId, entry.dataId, entry.defaultValue);
        }
    }

    // The trailer's values read the report up to them: one value per step, each written before the next is read.
    QVector<AbstractEvadtsExtr *> const trailer = trailerExtractors();
    for (AbstractEvadtsExtr *extractor : trailer) {
        // Held by a shared_ptr because the posted lambda may still be running when an interrupted
        // wait makes this function return.
        auto entry = std::make_shared<EvadtsWalkEntry>();
        bool const stepped = runOnMainThread([this, extractor, entry] {
            // The extractors are shared, so the generator is set in the same main-thread call that
            // reads the value, and nothing can rebind it in between.
            extractor->setGenerator(this);
            entry->value = extractor->toString();
            entry->blockName = extractor->blockName();
            entry->blockId = extractor->blockId();
            entry->dataId = extractor->dataId();
            return true;
        });
        if (!stepped)
            return false;
        append(entry->value, entry->blockName, entry->blockId, entry->dataId, QStringLiteral("0"));
    }
    if (isChunkedGeneration())
        finishChunkedGeneration();
    else
        toString();
    return true;
}

// Goes on from the stored phase and index until the request limit or the time budget is reached,
// and returns true while work is left. The limits are tested after a unit of work, so each step
// moves forward, but one large product can exceed them.
bool Evadts::walkStep(WalkState &state)
{
    using evadtswalk::isLaMode;
    using evadtswalk::isReportedProduct;
    QElapsedTimer clock;
    clock.start();
    // Drops the entries of the previous step, which walk() has already appended. Keeping them
    // would write them twice.
    state.step = EvadtsWalkStep();
    Configuration *configuration = currentConfiguration();
    // Read anew in each step, so a mode changed during a walk takes effect from the next step on,
    // while blocks already written keep the form they have.
    state.mode = configuration ? configuration->evadtsCustomizationSettings()->customizationMode() : Off;
    QString const none;
    // Makes this object the generator of the header extractors, so their values come from its own
    // methods.
    Binding self;
    self.setGenerator = true;
    self.generator = this;

    while (state.phase != WalkState::Done) {
        switch (state.phase) {
        case WalkState::Start: {
            ZT_TAKE_ALL(evadtsHeaderExtractors, QStringLiteral("0"), self);
            ZT_TAKE_ALL(evadtsSalesExtractors, QStringLiteral("0"), Binding());
            // A local copy, so the sorting below leaves the order of the configuration's own list
            // alone.
            QList<Product *> products = configuration ? configuration->products() : QList<Product *>();
            std::stable_sort(products.begin(), products.end(), productItemNumberLessThan);
            state.products.reserve(products.size());
            for (Product *product : qAsConst(products))
                state.products.append(product);
            state.phase = WalkState::Cash;
            break;
        }
        case WalkState::Cash:
            walkCash(state);
            state.phase = WalkState::Devices;
            break;
        case WalkState::Devices:
            walkDevices(state);
            LogFormatter(LogLevel::Info).log(Log::Statistics)
                << "Will generate products stats, beverages count" << state.products.size();
            state.phase = WalkState::Products;
            state.index = 0;
            break;
        case WalkState::Products:
            // The index moves on before the null test, so a deleted product is passed over and not
            // tried again. Once the list is used up, the phase changes without an entry.
            if (state.index < state.products.size()) {
                if (Product *product = state.products.at(state.index++))
                    walkProduct(state, product);
                break;
            }
            state.phase = WalkState::Customizations;
            state.index = 0;
            break;
        case WalkState::Customizations:
            // Goes through the same product list a second time, which puts the customisation
            // blocks after the blocks of the products.
            if (state.index < state.products.size()) {
                if (Product *product = state.products.at(state.index++))
                    walkCustomizations(state, product);
                break;
            }
            {
                // Prepared once, on the way out of this phase. The next phase then takes one
                // upselling per turn, so the limits can end a step between two of them.
                QList<AbstractUpsellingItem *> upsellings
                    = configuration ? configuration->upsellings() : QList<AbstractUpsellingItem *>();
                std::stable_sort(upsellings.begin(), upsellings.end(),
                    [](AbstractUpsellingItem *first, AbstractUpsellingItem *second) {
                        return productItemNumberLessThan(first, second);
                    });
                LogFormatter(LogLevel::Info).log(Log::Statistics)
                    << "Will generate upsellings stats, upsellings count" << upsellings.size();
                for (AbstractUpsellingItem *item : qAsConst(upsellings))
                    state.upsellings.append(item);
            }
            state.phase = WalkState::Upsellings;
            state.index = 0;
            break;
        case WalkState::Upsellings:
            if (state.index < state.upsellings.size()) {
                if (AbstractUpsellingItem *item = state.upsellings.at(state.index++)) {
                    EvadtsUpsellingObject object(item->dbId(), item->totalPrice(), item->name());
                    Binding binding;
                    binding.setGenerator = true;
                    binding.generator = &object;
                    binding.firstName = item->name();
                    ZT_TAKE_ALL(evadtsUpsellingsExtractors, none, binding);
                    // Ends the block of this upselling, so that the values of the next one do not
                    // run on in it.
                    state.step.closeBlock();
                }
                break;
            }
            if (m_pStatistics) {
                // The ids are gathered once, before the phase starts, so statistics added during
                // the walk do not shift the index.
                for (IngredientStatistics *statistic : m_pStatistics->ingredientStatisticsList())
                    state.ingredients.append(statistic->productId());
            }
            state.phase = WalkState::Ingredients;
            state.index = 0;
            break;
        case WalkState::Ingredients:
            if (state.index < state.ingredients.size()) {
                Binding binding;
                // The index carries the ingredient's product id, not its position in the list.
                binding.arrayIndex = state.ingredients.at(state.index++);
                ZT_TAKE_ALL(evadtsIngredientExtractors, none, binding);
                state.step.closeBlock();
                break;
            }
            state.phase = WalkState::AuditDevices;
            break;
        case WalkState::AuditDevices: {
            Payment *payment = currentPayment();
            // A device that is present but not operational is left out, just like a missing one,
            // and no empty block is closed for it.
            if (AuditDevice *audit = payment ? payment->auditDevice() : nullptr; audit && audit->operational()) {
                Binding binding;
                binding.setGenerator = true;
                binding.generator = audit;
                ZT_TAKE_ALL(evadtsAuditDeviceExtractors, none, binding);
                state.step.closeBlock();
            }
            Machine *machine = currentMachine();
            // Names starting with PUX_ or IRA_ are reported if the machine has this option on.
            // With it off, PUX_A is dropped and A is kept.
            bool const puxIra = machine && machine->evadtsPuxIraEnabled();
            for (QString const &name : telemetryEventNames()) {
                if (puxIra || !(name.startsWith(QLatin1String("PUX_")) || name.startsWith(QLatin1String("IRA_"))))
                    state.events.append(name);
            }
            state.phase = WalkState::Events;
            state.index = 0;
            break;
        }
        case WalkState::Events:
            if (state.index < state.events.size()) {
                QString const &name = state.events.at(state.index++);
                // Lives on the stack of this case, so the loop below must take its address out of
                // the shared extractors again before the next event.
                EvadtsEventObject object(name, m_pStatistics ? m_pStatistics->plugin() : nullptr);
                Binding binding;
                binding.setGenerator = true;
                binding.generator = &object;
                binding.secondName = name;
                for (EvadtsExtr &extractor : evadtsEventsExtractors) {
                    take(state, extractor, none, binding);
                    extractor.setGenerator(nullptr);
                }
                break;
            }
            state.phase = WalkState::Satisfaction;
            break;
        case WalkState::Satisfaction:
            if (m_pStatistics) {
                Binding binding;
                binding.setGenerator = true;
                binding.generator = m_pStatistics->satisfactionStatistics();
                ZT_TAKE_ALL(evadtsSatisfactionExtractors, none, binding);
                state.step.closeBlock();
            }
            // The normal end of the walk. The two LA modes overrule it below with one more phase.
            state.phase = WalkState::Done;
            if (isLaMode(state.mode)) {
                // The selection is fixed once, because the index arithmetic of the LaLists phase
                // needs a product count that does not change. A product deleted later leaves a
                // null entry in its place.
                for (QPointer<Product> const &product : qAsConst(state.products)) {
                    if (product && isReportedProduct(product))
                        state.laProducts.append(product);
                }
                // Five lists in the first mode and seven in the other. Their order here is the
                // order in the report.
                state.laArrays = state.mode == BaseEvadtsCustomizationSettings::Pa7ToLa1
                    ? QVector<EvadtsExtr *> { evadtsBeverageSalesAsLACoinExtractors,
                          evadtsBeverageSalesAsLACashlessFirstQuarterExtractors,
                          evadtsBeverageSalesAsLACashlessSecondQuarterExtractors,
                          evadtsBeverageSalesAsLACashlessThirdQuarterExtractors,
                          evadtsBeverageSalesAsLACashlessFourthQuarterExtractors }
                    : QVector<EvadtsExtr *> { evadtsBeverageSalesAsLADuplicateCoinExtractors,
                          evadtsBeverageSalesAsLACashless1FirstQuarterExtractors,
                          evadtsBeverageSalesAsLACashless1SecondQuarterExtractors,
                          evadtsBeverageSalesAsLACashless1ThirdQuarterExtractors,
                          evadtsBeverageSalesAsLACashless2FirstQuarterExtractors,
                          evadtsBeverageSalesAsLACashless2SecondQuarterExtractors,
                          evadtsBeverageSalesAsLACashless2ThirdQuarterExtractors };
                state.phase = WalkState::LaLists;
                state.index = 0;
            }
            break;
        case WalkState::LaLists:
            // One running index covers lists times products, and a list runs through its products
            // before the next begins. With 20 products, index 43 means list 43 / 20 = 2 and
            // product 43 % 20 = 3, both counted from 0. An empty product list goes straight to
            // Done, so the division by its size is not reached.
            if (!state.laProducts.isEmpty() && state.index < state.laArrays.size() * state.laProducts.size()) {
                EvadtsExtr *array = state.laArrays.at(state.index / state.laProducts.size());
                Product *product = state.laProducts.at(state.index % state.laProducts.size());
                ++state.index;
                if (product) {
                    Binding binding;
                    binding.setGenerator = true;
                    binding.generator = product;
                    // The 5 must match the length of the arrays in laArrays: a longer one would be
                    // cut off and a shorter one read past its end.
                    takeAll(state, array, 5, none, binding);
                    state.step.closeBlock();
                }
                break;
            }
            state.phase = WalkState::Done;
            break;
        case WalkState::Done:
            break;
        }
        // Stands after the switch, so the break below leaves the while loop, whereas those in the
        // cases leave the switch.
        if (state.step.pendingRequests() >= evadtswalk::RequestsPerStep
            || clock.nsecsElapsed() >= evadtswalk::StepBudgetNs)
            break;
    }
    // Runs on both ways out of the loop, before walk() reads the entries of the step.
    state.step.finish();
    if (state.phase != WalkState::Done)
        return true;
    // The guards of the main thread's objects go on its thread.
    state.products.clear();
    state.upsellings.clear();
    state.laProducts.clear();
    return false;
}

// Writes the cash part in a fixed order: the changer's values and coins, the manual inventory, the
// vend-token counters and the token identification.
void Evadts::walkCash(WalkState &state)
{
    QString const zero = QStringLiteral("0");
    QString const none;
    Payment *payment = currentPayment();
    StatisticsDatabasePlugin *plugin = m_pStatistics ? m_pStatistics->plugin() : nullptr;
    ChangeGiverDevice *changeGiver = payment ? payment->changeGiverDevice() : nullptr;
    // The protocols thread replaces the changer's coin list and its tokens: every value below comes from one
    // copy taken under the device's lock.
    std::unique_ptr<EvadtsCoinChangerObject> changer;
    if (changeGiver)
        changer = std::make_unique<EvadtsCoinChangerObject>(changeGiver->serialNumber(), changeGiver->modelRevision(),
            changeGiver->softwareRevision(), changeGiver->coinTypeValues());
    // Without a changer this part and the token identification are skipped, while the vend-token
    // counters in between are still taken.
    if (changer) {
        Binding cash;
        cash.setGenerator = true;
        cash.generator = changer.get();
        cash.paymentDevice = changeGiver->deviceName;
        ZT_TAKE_ALL(evadtsCashExtractors, zero, cash);
        // The last argument closes the open block at each element with data id 1, so one array can
        // hold several blocks in a row.
        for (EvadtsExtr &extractor : evadtsCashCoinsExtractors)
            take(state, extractor, none, cash, true);
        // Advances for coins that are not routable too, so the number stays the coin's place in
        // the changer's list: when the first of three coins is not routable, the other two get 1
        // and 2.
        int tubeIndex = 0;
        for (ChangeGiverDevice::CoinTypeValue const &coin : changer->coins()) {
            if (coin.routable) {
                CoinsManualInventObject object(tubeIndex, coin.value, coin.count, plugin);
                Binding binding;
                binding.setGenerator = true;
                binding.generator = &object;
                for (EvadtsExtr &extractor : evadtsCoinsManualInventExtractors) {
                    take(state, extractor, none, binding);
                    // The inventory object ends with this turn of the loop, while the extractor
                    // stays, so it must not keep the address.
                    extractor.setGenerator(nullptr);
                }
                state.step.closeBlock();
            }
            ++tubeIndex;
        }
    }
    ZT_TAKE_ALL(evadtsVendTokenVendsExtractors, zero, Binding());
    if (m_pStatistics) {
        for (VendTokenStatistics *statistic : m_pStatistics->vendTokenStatisticsList()) {
            Binding binding;
            // The index carries the token's value, not its position in the list.
            binding.arrayIndex = statistic->value();
            ZT_TAKE_ALL(evadtsVendTokenAcceptedExtractors, zero, binding);
            state.step.closeBlock();
        }
    }
    if (changer) {
        for (ChangeGiverDevice::CoinTypeValue const &coin : changer->coins()) {
            // Ordinary coins are passed over: identification blocks are written for coupons and
            // vend tokens.
            if (coin.type != Token::TokenTypeCoupon && coin.type != Token::TokenTypeVendToken)
                continue;
            EvadtsTokenObject token(coin.line, coin.value);
            Binding binding;
            binding.setGenerator = true;
            binding.generator = &token;
            ZT_TAKE_ALL(evadtsVendTokenIdentificationExtractors, QStringLiteral("99"), binding);
            // The token object is local to this turn, so its address is removed once the whole
            // array has been taken.
            for (EvadtsExtr &extractor : evadtsVendTokenIdentificationExtractors)
                extractor.setGenerator(nullptr);
            state.step.closeBlock();
        }
    }
}

void Evadts::walkDevices(WalkState &state)
{
    Payment *payment = currentPayment();
    if (!payment)
        return;
    QString const zero = QStringLiteral("0");
    // A missing device still gives a binding, with a null generator that replaces the old one. Its
    // extractors are then handed over with the default 0. The null name counts as not given in
    // take().
    auto deviceBinding = [](AbstractPaymentDevice *device) {
        Binding binding;
        binding.setGenerator = true;
        binding.generator = device;
        binding.paymentDevice = device ? device->deviceName : QString();
        return binding;
    };
    // Reader 0 feeds the DA array and reader 1 the DB array, so swapping the indexes would
    // exchange the two readers in the report.
    ZT_TAKE_ALL(evadtsCashlessDAExtractors, zero, deviceBinding(payment->cashlessDevice(0)));
    ZT_TAKE_ALL(evadtsCashlessDBExtractors, zero, deviceBinding(payment->cashlessDevice(1)));
    ZT_TAKE_ALL(evadtsBillsExtractors, zero, deviceBinding(payment->billValidatorDevice()));
}

// Takes the product's own values first and then, outside the LA modes, one block for each device
// and price list with recorded sales.
void Evadts::walkProduct(WalkState &state, Product *product)
{
    if (product->productType() != Product::SnackType && !product->isDisplayed()) {
        LogFormatter(LogLevel::Debug).log(Log::Statistics) << "Removing not displayed product" << product->name();
        return;
    }
    if (product->productType() == Product::UpsellingType) {
        LogFormatter(LogLevel::Debug).log(Log::Statistics) << "Removing upselling product" << product->name();
        return;
    }
    LogFormatter(LogLevel::Debug).log(Log::Statistics) << "Adding product" << product->name();
    Configuration *configuration = currentConfiguration();
    bool const translated
        = configuration && configuration->generalSettings()->productNameMode() == GeneralSettings::TranslatedName;
    QString const nameMethod = translated ? QStringLiteral("translatedName") : QStringLiteral("name");
    // Bundles the values for the extractors. The last one is the product's custom PA6 id under
    // Hallvik and the item number again in the other modes.
    EvadtsProductObject object(product->itemNumberString(), product->normalVendPrice(), product->name(),
        product->translatedName(),
        state.mode == BaseEvadtsCustomizationSettings::Hallvik ? product->PA6CustomProductIdString()
                                                               : product->itemNumberString());
    Binding binding;
    binding.setGenerator = true;
    binding.generator = &object;
    // The database id identifies the product here and in the sales query below, so both must use
    // the same one.
    binding.firstId = product->dbId();
    for (EvadtsExtr &extractor : evadtsBeverageExtractors) {
        Mode const mode = extractor.customizationMode();
        // The two name elements read through a method chosen by name, which follows the configured
        // name mode. The mode test is the same as in take(), so extractors that will not be
        // reported are left alone.
        if ((mode == Off || mode == state.mode)
            && (extractor.name() == QLatin1String("PA103") || extractor.name() == QLatin1String("PA602"))
            && extractor.methodName() != nameMethod)
            extractor.setMethodName(nameMethod);
        take(state, extractor, QStringLiteral("0"), binding);
    }
    // In the LA modes the sales come later, in the LaLists phase. Without a plugin there is no
    // sales table to read.
    if (evadtswalk::isLaMode(state.mode) || !m_pStatistics || !m_pStatistics->plugin())
        return;

    // The price lists sold per device, in one read: MDB reports the cashless readers and the token as well.
    Payment *payment = currentPayment();
    bool const mdb = payment && payment->generalProtocol() == Payment::GeneralProtocolMdb;
    // Collected first so that the loops below need no query for each of the up to 5 + 81 + 81 + 5
    // = 172 combinations under MDB. The set also merges repeated rows.
    QSet<QPair<QString, int>> sold;
    StatisticsDatabasePlugin *plugin = m_pStatistics->plugin();
    if (plugin->dbConst().isOpen()) {
        QSqlQuery query(plugin->db());
        // The rows are read once from first to last, so the driver need not keep them for moving
        // back.
        query.setForwardOnly(true);
        bool read = query.prepare(
            QStringLiteral("SELECT PaymentDevice, PriceListNumber FROM Evadts_Beverages_Vends WHERE Id = ?"));
        if (read) {
            query.addBindValue(product->dbId());
            read = query.exec();
        }
        // A failed read leaves the product's PA7 blocks out of the report: it is logged.
        if (!read)
            LogFormatter(LogLevel::Error).log(Log::Statistics)
                << Q_FUNC_INFO << ": Could not read the price-list sales of product" << product->name()
                << query.lastError().text();
        while (read && query.next())
            sold.insert(qMakePair(query.value(0).toString(), query.value(1).toInt()));
        query.finish();
    }
    if (sold.isEmpty())
        return;
    // The number beside a device is the highest price list looked up for it: a coin sale on list 5
    // gets a block, one on list 6 does not.
    QVector<QPair<QString, int>> devices { { Payment::coinDeviceName, 5 } };
    if (mdb)
        devices << qMakePair(Payment::cashless1DeviceName, 81) << qMakePair(Payment::cashless2DeviceName, 81)
                << qMakePair(Payment::tokenDeviceName, 5);
    for (auto const &device : qAsConst(devices)) {
        for (int list = 1; list <= device.second; ++list) {
            if (!sold.contains(qMakePair(device.first, list)))
                continue;
            // Closed before the sale and not after it: the first time this ends the product's own
            // block, later the block of the previous list.
            state.step.closeBlock();
            // A copy, so the generator and the product id stay while the list and the device
            // change from block to block.
            Binding sale = binding;
            sale.priceListNumber = list;
            sale.paymentDevice = device.first;
            ZT_TAKE_ALL(evadtsBeverageSaleExtractors, QString(), sale);
        }
    }
}

void Evadts::walkCustomizations(WalkState &state, Product *product)
{
    // Customisations of the displayed beverages.
    if (product->productType() != Product::BeverageType) {
        LogFormatter(LogLevel::Debug).log(Log::Statistics)
            << "Removing product different than beverage for exporting beverage customization" << product->name();
        return;
    }
    if (!product->isDisplayed()) {
        LogFormatter(LogLevel::Debug).log(Log::Statistics) << "Removing not displayed beverage" << product->name();
        return;
    }
    LogFormatter(LogLevel::Debug).log(Log::Statistics) << "Adding product" << product->name();
    // The static_cast relies on the type test above, so a product of another type must not get
    // this far.
    for (RecipeCustomization *customization : static_cast<Beverage *>(product)->customizationsNonConst()) {
        Binding binding;
        binding.setGenerator = true;
        binding.generator = customization;
        binding.secondId = customization->dbId();
        binding.firstName = customization->name();
        ZT_TAKE_ALL(evadtsCustomizationExtractors, QString(), binding);
        // Gives each customisation its own block, even when a beverage has several.
        state.step.closeBlock();
    }
}

QStringList Evadts::telemetryEventNames() const
{
    QStringList names;
    StatisticsDatabasePlugin *plugin = m_pStatistics ? m_pStatistics->plugin() : nullptr;
    // A closed database gives an empty list without a log line, and the report then has no event
    // blocks.
    if (!plugin || !plugin->dbConst().isOpen())
        return names;
    QSqlQuery query(plugin->db());
    // DISTINCT gives one entry per event name however many rows it has, so walkStep() writes one
    // group of values per name.
    if (!query.exec(QStringLiteral("SELECT DISTINCT Name FROM Evadts_Telemetry ORDER BY rowid"))) {
        // A failed read leaves the EA1 and EA2 blocks out of the report: it is logged.
        LogFormatter(LogLevel::Error).log(Log::Statistics)
            << Q_FUNC_INFO << ": Could not read the telemetry event names" << query.lastError().text();
        return names;
    }
    while (query.next())
        names.append(query.value(0).toString());
    return names;
}

// Identification values

QString Evadts::machineSerialNumber()
{
    QString supplier;
    if (gCoreEnv && gCoreEnv->hardwareSettings())
        supplier = gCoreEnv->hardwareSettings()->stringOptionalSetting(
            QLatin1String(modelsettingskeys::SupplierIdCode), QString());
    Machine *machine = currentMachine();
    // The two parts are joined without a separator: supplier code AB and serial number 123 give
    // AB123. If one part is missing, the other stands alone.
    return supplier + (machine ? machine->machineSerialNumber() : QString());
}

QString Evadts::machineModelNumber()
{
    if (!gCoreEnv || !gCoreEnv->hardwareSettings())
        return QString();
    return gCoreEnv->hardwareSettings()->stringOptionalSetting(
        QStringLiteral("core/statistics/evadtsModelName"), QString());
}

QString Evadts::machineBuildStandard()
{
    // Removes the dots from the version: 2.14.1 becomes 2141.
    return gCoreEnv ? gCoreEnv->applicationVersionString().remove(QLatin1Char('.')) : QString();
}

// The machine's name serves as its location.
QString Evadts::machineLocation()
{
    Machine *machine = currentMachine();
    return machine ? machine->machineName() : QString();
}

QString Evadts::machineAssetNumber()
{
    Machine *machine = currentMachine();
    return machine ? machine->machineAssetNumber() : QString();
}

QString Evadts::decimalPointPosition()
{
    Payment *payment = currentPayment();
    return payment ? QString::number(payment->decimals()) : QString();
}

QString Evadts::numericCurrencyCode()
{
    Payment *payment = currentPayment();
    return payment ? payment->numericCurrencyCode() : QString();
}

QString Evadts::alphabeticCurrencyCode()
{
    Payment *payment = currentPayment();
    return payment ? payment->alphabeticCurrencyCode() : QString();
}

// The machine's local clock, as telemetry and the audit clock read it.
QString Evadts::systemDate() { return LocalClock::now().toString(QStringLiteral("yyMMdd")); }

// Without an AM/PM marker Qt counts the hours from 0 to 23, so seven minutes past three in the
// afternoon gives 150700.
QString Evadts::systemTime() { return LocalClock::now().toString(QStringLiteral("hhmmss")); }

QString Evadts::readoutTerminalId()
{
    // Every audit protocol names its reading terminal at its handshake.
    AuditDevicesManager *manager = m_pStatistics ? m_pStatistics->auditsDeviceManager() : nullptr;
    AbstractAuditProtocol *active = manager ? manager->activeProtocol() : nullptr;
    // The text 0000 is the answer without statistics, without a manager and without an active
    // protocol.
    return active ? active->readoutTerminalId() : QStringLiteral("0000");
}

QString Evadts::machineLastReadoutDate()
{
    Machine *machine = currentMachine();
    // The read-out date has a two-digit year, six digits in all, like systemDate(). Installation,
    // maintenance and cleaning dates have four-digit years and eight digits, so the formats must
    // not be exchanged.
    return machine ? dateText(machine->lastReadoutDate(), "yyMMdd") : QString();
}

QString Evadts::machineLastReadoutTime()
{
    Machine *machine = currentMachine();
    return machine ? dateText(machine->lastReadoutDate(), "hhmmss") : QString();
}

QString Evadts::machineInstallationDate()
{
    Machine *machine = currentMachine();
    return machine ? dateText(machine->installationDate(), "yyyyMMdd") : QString();
}

QString Evadts::machineInstallationTime()
{
    Machine *machine = currentMachine();
    return machine ? dateText(machine->installationDate(), "hhmmss") : QString();
}

QString Evadts::machineMaintenanceDate()
{
    Machine *machine = currentMachine();
    return machine ? dateText(machine->lastMaintenanceTime(), "yyyyMMdd") : QString();
}

QString Evadts::machineMaintenanceTime()
{
    Machine *machine = currentMachine();
    return machine ? dateText(machine->lastMaintenanceTime(), "hhmmss") : QString();
}

QString Evadts::singleOrMultiVend()
{
    Payment *payment = currentPayment();
    // Without a payment the answer is 0, the same as for single vend.
    return payment && payment->multivend() ? QStringLiteral("1") : QStringLiteral("0");
}

QString Evadts::lastCleanedDate()
{
    Machine *machine = currentMachine();
    QDateTime const time = machine ? machine->lastCleaningTime() : QDateTime();
    // An invalid time gives a fixed text of eight digits, so the field keeps its width for a
    // machine without a recorded cleaning.
    return time.isValid() ? time.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("00000101");
}

QString Evadts::lastCleanedHour()
{
    Machine *machine = currentMachine();
    QDateTime const time = machine ? machine->lastCleaningTime() : QDateTime();
    // Hours and minutes alone, four digits, whereas the other time values here have six.
    return time.isValid() ? time.toString(QStringLiteral("hhmm")) : QStringLiteral("0000");
}

// Read-out and received reports

void Evadts::onTransmitAuditReportDone(QDateTime dateTime, QString terminalId)
{
    // The machine and the statistics are the main thread's.
    QCoreApplication *application = QCoreApplication::instance();
    // Guarded because this object may be deleted before the queued lambda runs. The machine is
    // updated even then, and just the signal is dropped.
    QPointer<Evadts> self(this);
    auto const effects = [self, dateTime, terminalId] {
        Machine *machine = currentMachine();
        if (!machine)
            return;
        // Saved before the reset mode is looked at, so the read-out date is kept even when no
        // configuration exists. In that case nothing is cleared and the finished signal is not
        // sent.
        machine->setAndSaveLastReadoutDate(dateTime, terminalId);
        Configuration *configuration = currentConfiguration();
        if (!configuration)
            return;
        // The counters are cleared in AutoResetMode. In SaveMode they run on, and the finished
        // signal is sent in both modes.
        if (configuration->evadtsCustomizationSettings()->evadtsResetMode()
            == BaseEvadtsCustomizationSettings::AutoResetMode)
            machine->clearEvadtsStatistics(Statistics::ResetAll, true);
        if (self)
            emit self->evadtsExportFinished(true);
    };
    // On the main thread the effects are complete when this method returns. From another thread
    // they are queued and happen later, so a caller there must not rely on them yet.
    if (!application || QThread::currentThread() == application->thread())
        effects();
    else
        QMetaObject::invokeMethod(application, effects, Qt::QueuedConnection);
}

void Evadts::handleReceivedReport()
{
    // List 64 is the one passed to the configuration handler. Reports with another number are
    // logged and dropped.
    if (listNumber() != 64) {
        LogFormatter(LogLevel::Warning).log(Log::Statistics)
            << "Received unhandled EVADTS list with listNumber : " << listNumber();
        return;
    }
    // The handler changes the configuration: on the main thread, with a copy of the report.
    QString const text = receivedReport().toString();
    // The handler is a member of this object and is destroyed with it. The guard then turns null
    // and a call that is still queued does nothing.
    QPointer<EvadtsConfigurationReportHandler> handler(&m_configurationReportHandler);
    QCoreApplication *application = QCoreApplication::instance();
    auto const hand = [handler, text] {
        if (handler)
            handler->handleReportText(text);
    };
    if (!application || QThread::currentThread() == application->thread())
        hand();
    else
        QMetaObject::invokeMethod(application, hand, Qt::QueuedConnection);
}
