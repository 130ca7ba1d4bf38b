/*
 * Keeps the data of one canister, its pumps, its powder level and its ordered nutrition entries,
 * and links the level to the machine. A change of the level arrives as a signal at the handlers
 * here, which write events to the log, have the machine store the grams, and raise or clear the
 * failure that the converter finds for the physical output. In the other direction, a change in
 * the machine's active failures is passed on as a change of availability, which isAvailable works
 * out afresh when asked. The machine, the configuration and the hardware settings may be absent;
 * the methods then fall back to a neutral answer or do nothing.
 */
#include "recipes/Canister.h"

#include "ChangeValue.h"
#include "HardwareEnvironment.h"
#include "HardwareSettings.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "product/CanisterProduct.h"
#include "product/NutritionalInformation.h"
#include "recipes/PowderLevel.h"
#include "recipes/Pump.h"
#include "recipes/RecipeEnvironment.h"

#include <QCoreApplication>

#include <map>

namespace {

// Indexed by logical id, so the order must follow the enum; that is why Sugar and Vanilla can
// appear twice. Too many entries fail to compile, but too few do not: the missing ones at the end
// become null pointers. The macro only marks the text for translation and leaves the literal
// unchanged.
char const *const s_translationKeys[Canister::CanisterCount] = {
    QT_TRANSLATE_NOOP("Canister", "Nothing"),
    QT_TRANSLATE_NOOP("Canister", "Coffee Beans"),
    QT_TRANSLATE_NOOP("Canister", "Milk"),
    QT_TRANSLATE_NOOP("Canister", "Chocolate"),
    QT_TRANSLATE_NOOP("Canister", "Coffee Roast & Ground"),
    QT_TRANSLATE_NOOP("Canister", "Instant Coffee"),
    QT_TRANSLATE_NOOP("Canister", "Tea"),
    QT_TRANSLATE_NOOP("Canister", "Sugar"),
    QT_TRANSLATE_NOOP("Canister", "Soup"),
    QT_TRANSLATE_NOOP("Canister", "Coffee Beans 2"),
    QT_TRANSLATE_NOOP("Canister", "Vanilla"),
    QT_TRANSLATE_NOOP("Canister", "Generic Instant"),
    QT_TRANSLATE_NOOP("Canister", "Coffee Roast & Ground 2"),
    QT_TRANSLATE_NOOP("Canister", "Barley"),
    QT_TRANSLATE_NOOP("Canister", "Ginseng"),
    QT_TRANSLATE_NOOP("Canister", "Chamomile"),
    QT_TRANSLATE_NOOP("Canister", "Nut"),
    QT_TRANSLATE_NOOP("Canister", "Irish"),
    QT_TRANSLATE_NOOP("Canister", "Decaff"),
    QT_TRANSLATE_NOOP("Canister", "Sugar"),
    QT_TRANSLATE_NOOP("Canister", "Generic Instant 2"),
    QT_TRANSLATE_NOOP("Canister", "Generic Instant 3"),
    QT_TRANSLATE_NOOP("Canister", "Vanilla"),
    QT_TRANSLATE_NOOP("Canister", "Caramel"),
    QT_TRANSLATE_NOOP("Canister", "Coffee TSI"),
    QT_TRANSLATE_NOOP("Canister", "Hazelnut"),
    QT_TRANSLATE_NOOP("Canister", "Topping Vermicelly"),
    QT_TRANSLATE_NOOP("Canister", "Topping Oreo"),
    QT_TRANSLATE_NOOP("Canister", "Upselling Accessory 1"),
    QT_TRANSLATE_NOOP("Canister", "Upselling Accessory 2"),
    QT_TRANSLATE_NOOP("Canister", "Upselling Accessory 3"),
    QT_TRANSLATE_NOOP("Canister", "Upselling Lid"),
    QT_TRANSLATE_NOOP("Canister", "Syrup Generic 1"),
    QT_TRANSLATE_NOOP("Canister", "Syrup Generic 2"),
    QT_TRANSLATE_NOOP("Canister", "Biscotto"),
    QT_TRANSLATE_NOOP("Canister", "Cioccolatino"),
    QT_TRANSLATE_NOOP("Canister", "Madelein"),
};

// The translation lookup wants a plain character pointer. When no translation is found, Qt returns
// the source text, so names without a translation are still displayed.
QString translate(char const *context, QString const &text, char const *disambiguation = nullptr)
{
    // The temporary byte array lives until the end of the full expression, so the pointer stays
    // valid during the call. Keeping constData in a variable beforehand would leave it dangling.
    return QCoreApplication::translate(context, text.toLocal8Bit().constData(), disambiguation);
}

// The failure converter of the machine, null without the machine module.
AbstractFailureManagerAndConverter *failureConverter()
{
    // A non-null result therefore also proves that the machine exists, and callers use
    // recipeenv::machine() without a second check once they hold a converter.
    Machine *machine = recipeenv::machine();
    return machine ? machine->failureManagerAndConverter() : nullptr;
}

} // namespace

Canister::Canister(QObject *parent)
    : QObject(parent)
    , m_pThreshold(new PowderLevel(this))
{
    // Has to come after the initializer list, which creates the level whose signals are connected.
    connectLevelAndMachine();
}

Canister::Canister(LogicalCanisterId logicalId, QString const &name, int calibrationMin, int calibrationMax,
    InputsOutputs::InputsOutputsUUID physicalOutput, CanisterGroupId canisterGroup, int calibrationSpeedMin,
    int calibrationSpeedMax, CanisterMotorType motorType, QObject *parent)
    : QObject(parent)
    , m_logicalId(logicalId)
    , m_name(name)
    , m_physicalOutput(physicalOutput)
    , m_calibrationMin(calibrationMin)
    , m_calibrationMax(calibrationMax)
    , m_pThreshold(new PowderLevel(this))
    , m_canisterGroup(canisterGroup)
    , m_calibrationSpeedMin(calibrationSpeedMin)
    , m_calibrationSpeedMax(calibrationSpeedMax)
    , m_motorType(motorType)
{
    connectLevelAndMachine();
}

// Copies the settings but shares nothing that is owned: the level and the nutrition entries are
// new objects. The pumps are not owned, so both canisters point to the same ones.
Canister::Canister(Canister const *other, QObject *parent)
    : QObject(parent)
    , m_dbId(other->m_dbId)
    , m_logicalId(other->m_logicalId)
    , m_name(other->m_name)
    , m_physicalOutput(other->m_physicalOutput)
    , m_calibrationMin(other->m_calibrationMin)
    , m_calibrationMax(other->m_calibrationMax)
    , m_color(other->m_color)
    , m_sourceBrand(other->m_sourceBrand)
    , m_productId(other->m_productId)
    , m_pThreshold(new PowderLevel(this))
    , m_canisterGroup(other->m_canisterGroup)
    , m_isVisible(other->m_isVisible)
    , m_ingredient(other->m_ingredient)
    , m_allergenic(other->m_allergenic)
    , m_calibrationSpeedMin(other->m_calibrationSpeedMin)
    , m_calibrationSpeedMax(other->m_calibrationSpeedMax)
    , m_motorType(other->m_motorType)
{
    // The setters are used instead of copying the pointers so that the stored logical ids are
    // taken from the pumps as well.
    setPump(other->m_pPump);
    setPumpCold(other->m_pPumpCold);
    // Cloned before the reactions are connected: a copy raises no level events and writes no level row.
    m_pThreshold->clone(other->m_pThreshold);
    connectLevelAndMachine();
    // Own copies: each list releases its entries.
    for (NutritionalInformation const *information : other->m_nutritionalInformations)
        addNutritionalInformation(new NutritionalInformation(information, this));
}

// The level is detached before it is released: the member is null when thresholdChanged goes out,
// so a listener that reads it back does not get an object that is about to be deleted.
Canister::~Canister()
{
    clearNutritionalInformation();
    PowderLevel *level = m_pThreshold;
    m_pThreshold = nullptr;
    level->deleteLater();
    emit thresholdChanged();
}

// Called once by each constructor. A second call would connect the signals twice, and then each
// level change would be logged and stored twice.
void Canister::connectLevelAndMachine()
{
    connect(m_pThreshold, &PowderLevel::isEmptyChanged, this, &Canister::onIsEmptyChanged);
    connect(m_pThreshold, &PowderLevel::currentGramsChanged, this, &Canister::onCurrentGramsChanged);
    connect(m_pThreshold, &PowderLevel::percentOfSizeChanged, this, &Canister::onPercentOfSizeChanged);
    connect(m_pThreshold, &PowderLevel::isUnderThresholdChanged, this, &Canister::onIsUnderThresholdChanged);
    // Only a machine that exists at this moment is connected; without one, the canister still
    // works but gets no news of failures.
    if (Machine *machine = recipeenv::machine())
        connect(machine, &Machine::activeFailuresListChanged, this, &Canister::canisterAvailableChanged);
}

// The switch has no default, so the compiler can warn when a new pump type is not handled. A value
// outside the enumerators leaves the switch and gives null.
Pump const *Canister::pumpOfType(PumpType type) const
{
    switch (type) {
    case MainPump:
        return m_pPump;
    case ColdPump:
        return m_pPumpCold;
    }
    return nullptr;
}

QString Canister::translatedName() const { return translate("Canister", m_name, "$User:Canisters"); }

QString Canister::translatedIngredient() const
{
    return translate("Canister", m_ingredient, "$User:CanisterIngredients");
}

QString Canister::translatedAllergenic() const { return translate("Canister", m_allergenic, "$User:Allergenic"); }

// With notify false the id changes silently, and it is then up to the caller to emit
// logicalIdChanged, or bindings keep the old id.
void Canister::setLogicalId(LogicalCanisterId logicalId, bool notify)
{
    if (!changeValue(m_logicalId, logicalId))
        return;
    if (notify)
        emit logicalIdChanged();
}

void Canister::setName(QString const &name)
{
    if (!changeValue(m_name, name))
        return;
    emit nameChanged();
}

// True means that the color was changed and signalled, false that it already had this value. The
// other setters that return a bool follow the same pattern, so callers can use the result to tell
// whether anything needs further work.
bool Canister::setColor(QString const &color)
{
    if (!changeValue(m_color, color))
        return false;
    emit colorChanged();
    return true;
}

bool Canister::setPhysicalOutput(InputsOutputs::InputsOutputsUUID physicalOutput)
{
    if (!changeValue(m_physicalOutput, physicalOutput))
        return false;
    emit physicalOutputChanged();
    return true;
}

// The value is stored as given and is not compared with calibrationMax, so the order of the two
// setters does not matter.
bool Canister::setCalibrationMin(int const &calibrationMin)
{
    if (!changeValue(m_calibrationMin, calibrationMin))
        return false;
    emit calibrationMinChanged();
    return true;
}

bool Canister::setCalibrationMax(int const &calibrationMax)
{
    if (!changeValue(m_calibrationMax, calibrationMax))
        return false;
    emit calibrationMaxChanged();
    return true;
}

bool Canister::setIsVisible(bool visible)
{
    if (!changeValue(m_isVisible, visible))
        return false;
    emit isVisibleChanged();
    return true;
}

void Canister::setSourceBrand(QUrl const &source)
{
    if (!changeValue(m_sourceBrand, source))
        return;
    emit sourceBrandChanged();
}

void Canister::setSourceImage(QUrl const &source)
{
    if (!changeValue(m_sourceImage, source))
        return;
    emit sourceImageChanged();
}

void Canister::setProductId(int productId)
{
    if (!changeValue(m_productId, productId))
        return;
    emit productIdChanged();
}

void Canister::setIngredient(QString const &ingredient)
{
    if (!changeValue(m_ingredient, ingredient))
        return;
    emit ingredientChanged();
}

void Canister::setAllergenic(QString const &allergenic)
{
    if (!changeValue(m_allergenic, allergenic))
        return;
    emit allergenicChanged();
}

bool Canister::setCalibrationSpeedMin(int value)
{
    if (!changeValue(m_calibrationSpeedMin, value))
        return false;
    emit calibrationSpeedMinChanged();
    return true;
}

bool Canister::setCalibrationSpeedMax(int value)
{
    if (!changeValue(m_calibrationSpeedMax, value))
        return false;
    emit calibrationSpeedMaxChanged();
    return true;
}

void Canister::setmotorType(CanisterMotorType motorType)
{
    if (!changeValue(m_motorType, motorType))
        return;
    emit motorTypeChanged();
}

// A null pump clears the pointer and ends there: the stored logical id keeps its last value and no
// signal is sent.
void Canister::setPump(Pump *pump)
{
    m_pPump = pump;
    if (!pump)
        return;
    m_pumpLogicalId = pump->logicalId();
    emit pumpChanged();
}

// Unlike setPump, null is a full answer here: the id becomes NoPump and the signal is sent, since
// a canister can do without a cold pump.
void Canister::setPumpCold(Pump *pump)
{
    m_pPumpCold = pump;
    m_pumpColdLogicalId = pump ? pump->logicalId() : InputsOutputs::NoPump;
    emit pumpColdChanged();
}

// Drops both pointers without touching the pump objects. The cold pump's id goes back to NoPump
// with its pointer, while the main pump's logical id is kept.
void Canister::resetPumpPointer()
{
    m_pPump = nullptr;
    m_pPumpCold = nullptr;
    m_pumpColdLogicalId = InputsOutputs::NoPump;
    emit pumpColdChanged();
}

bool Canister::isSoluble() const
{
    // The range test relies on outputs 1 to 8 having consecutive values. The ninth is compared by
    // itself, so its value need not follow the eighth.
    return (m_physicalOutput >= InputsOutputs::IOSoluble1Output && m_physicalOutput <= InputsOutputs::IOSoluble8Output)
        || m_physicalOutput == InputsOutputs::IOSoluble9Output;
}

// Without a main pump the answer is false, so such a canister counts neither as roast and ground
// nor as a grinder.
bool Canister::boilerOfPumpIsEspresso() const { return m_pPump && m_pPump->boiler() == InputsOutputs::EspressoBoiler; }

bool Canister::isRoastAndGround() const
{
    // The output alone does not decide: outputs 6 to 8 also serve plain soluble canisters. Output
    // 7 on a pump with the espresso boiler is roast and ground, and on another boiler it is
    // soluble only.
    return m_physicalOutput >= InputsOutputs::IOSoluble6Output && m_physicalOutput <= InputsOutputs::IOSoluble8Output
        && boilerOfPumpIsEspresso();
}

bool Canister::isGrinderCanister() const
{
    return (m_physicalOutput == InputsOutputs::IOEspresso1Output
               || m_physicalOutput == InputsOutputs::IOEspresso2Output)
        && boilerOfPumpIsEspresso();
}

// Availability is the absence of an active failure for this output. Where there is nothing to ask,
// because the machine, the mapping or the failure object is missing, the canister counts as
// available.
bool Canister::isAvailable() const
{
    AbstractFailureManagerAndConverter *converter = failureConverter();
    if (!converter)
        return true;
    FailureCommonList::FailureID const id = converter->convertIOfailure(m_physicalOutput);
    // The converter's answer for an output that has no failure of its own.
    if (id == FailureCommonList::FailureMaxUUID)
        return true;
    Failure const *failure = recipeenv::machine()->failure(id);
    return !failure || !failure->isActive();
}

QString Canister::logicalIdToTranslationKey(LogicalCanisterId logicalId)
{
    // Guards the table access below; an id from outside the enum gets a fixed text instead of
    // reading past the array.
    if (logicalId < NoCanister || logicalId >= CanisterCount)
        return QStringLiteral("Not Code");
    if (logicalId == SyrupGeneric1Canister || logicalId == SyrupGeneric2Canister) {
        // The generic syrups are named after the configuration's canister.
        Configuration *configuration = recipeenv::loadedConfiguration();
        if (Canister const *canister = configuration ? configuration->canisterByType(logicalId) : nullptr)
            return canister->name();
    }
    // Generic syrups arrive here too when no configuration is loaded or it has no such canister,
    // and then get their table entry.
    return QString::fromLatin1(s_translationKeys[logicalId]);
}

QString Canister::LogicalIdToString(Canister::LogicalCanisterId logicalId)
{
    return translate("Canister", logicalIdToTranslationKey(logicalId));
}

// Gives the number people see on a canister: the first soluble output is 1 and the eighth is 8,
// because of the added one. Outputs that are not soluble give 255.
int Canister::physicalOutputToIndex(InputsOutputs::InputsOutputsUUID output)
{
    if (output >= InputsOutputs::IOSoluble1Output && output <= InputsOutputs::IOSoluble8Output)
        return output - InputsOutputs::IOSoluble1Output + 1;
    if (output == InputsOutputs::IOSoluble9Output)
        return 9;
    return 255;
}

QString Canister::canisterTypeToString() const
{
    // Has to be tested before the numbered name. A roast and ground canister on output 7 would
    // otherwise be called Canister 7.
    if (isRoastAndGround())
        return tr("R&G");
    if (isGrinderCanister())
        return tr("B2C");
    return tr("Canister %1").arg(physicalOutputToIndex(m_physicalOutput));
}

int Canister::defaultSpeedCalibrationMin() const
{
    // Zero stands for missing hardware settings, here and in the similar getters below, so callers
    // cannot tell it from a configured zero.
    return hardwareSettings() ? hardwareSettings()->canisterDefaultSpeedCalibrationMin() : 0;
}

int Canister::defaultSpeedCalibrationMax() const
{
    return hardwareSettings() ? hardwareSettings()->canisterDefaultSpeedCalibrationMax() : 0;
}

int Canister::defaultSpeedCalibrationMinRG() const
{
    return hardwareSettings() ? hardwareSettings()->canisterDefaultSpeedCalibrationMinRG() : 0;
}

int Canister::defaultSpeedCalibrationMaxRG() const
{
    return hardwareSettings() ? hardwareSettings()->canisterDefaultSpeedCalibrationMaxRG() : 0;
}

int Canister::defaultSpeedCalibrationMinExpVol() const
{
    return hardwareSettings() ? hardwareSettings()->canisterDefaultSpeedCalibrationMinExpVol() : 0;
}

int Canister::defaultSpeedCalibrationMaxExpVol() const
{
    return hardwareSettings() ? hardwareSettings()->canisterDefaultSpeedCalibrationMaxExpVol() : 0;
}

QQmlListProperty<NutritionalInformation> Canister::nutritionalInformations()
{
    return nutritionlist::view(this, &m_nutritionalInformations);
}

// Takes ownership by making the canister the parent; null is ignored, so the list holds no null
// entries through this path.
void Canister::addNutritionalInformation(NutritionalInformation *information)
{
    if (!information)
        return;
    information->setParent(this);
    m_nutritionalInformations.append(information);
    emit nutritionalInformationsChanged();
}

bool Canister::deleteNutrionalInformation(NutritionalInformation *information)
{
    // Doubles as the ownership test: an entry that is not in this list is left alone, and so is
    // null.
    if (m_nutritionalInformations.removeAll(information) == 0)
        return false;
    // Deletion waits for the event loop, so listeners to the signal below can let go of the entry
    // while it still exists.
    information->deleteLater();
    emit nutritionalInformationsChanged();
    return true;
}

// Signals even when the list was already empty, and also runs during destruction.
void Canister::clearNutritionalInformation()
{
    nutritionlist::release(m_nutritionalInformations);
    emit nutritionalInformationsChanged();
}

// One invalid entry is enough for false; an empty list is valid.
bool Canister::nutritionalInformationsValid() const
{
    for (NutritionalInformation const *information : m_nutritionalInformations) {
        if (!information->isValid())
            return false;
    }
    return true;
}

// Moves an entry one place towards the front. The first entry and an index out of range are left
// where they are, and the result is true in these cases too, so it does not tell whether anything
// moved.
bool Canister::moveUpNutritionalInfo(int index)
{
    if (index > 0 && index < m_nutritionalInformations.size()) {
        m_nutritionalInformations.move(index, index - 1);
        emit nutritionalInformationsChanged();
    }
    return true;
}

bool Canister::moveDownNutritionalInfo(int index)
{
    // The last entry has no place below it: with three entries, indexes 0 and 1 can move and 2
    // cannot.
    if (index >= 0 && index < m_nutritionalInformations.size() - 1) {
        m_nutritionalInformations.move(index, index + 1);
        emit nutritionalInformationsChanged();
    }
    return true;
}

// Both positions refer to the list before the move. Moving 0 to 2 in A, B, C gives B, C, A. Equal
// positions are accepted and still send the signal.
void Canister::moveNutritionalInfo(int from, int to)
{
    int const count = m_nutritionalInformations.size();
    if (from < 0 || from >= count || to < 0 || to >= count)
        return;
    m_nutritionalInformations.move(from, to);
    emit nutritionalInformationsChanged();
}

// Writes the present list positions into the entries as 0, 1, 2 and so on. This removes duplicate
// indexes, and a later sort by display order gives the same sequence again.
void Canister::createNutritionalOrder()
{
    for (int i = 0; i < m_nutritionalInformations.size(); ++i)
        m_nutritionalInformations.at(i)->setDisplayIndex(i);
}

void Canister::sortNutritionalInformationById()
{
    // Stable insertion sort: entries with equal ids keep their order.
    QList<NutritionalInformation *> const snapshot = m_nutritionalInformations;
    // Runs over the snapshot because the moves change the list itself. Entries before the current
    // one are already sorted, so it goes in front of the first larger id. Ids 3, 1, 2 become 1, 3,
    // 2 and then 1, 2, 3, with one signal for each move.
    for (NutritionalInformation *entry : snapshot) {
        int const position = m_nutritionalInformations.indexOf(entry);
        for (int i = 0; i < position; ++i) {
            if (m_nutritionalInformations.at(i)->id() > entry->id()) {
                m_nutritionalInformations.move(position, i);
                emit nutritionalInformationsChanged();
                break;
            }
        }
    }
}

void Canister::sortNutritionalInformationByDisplayOrder()
{
    // A taken display index goes behind the largest one so far.
    std::map<int, NutritionalInformation *> ordered;
    // The map sorts by key, and emplace would drop an entry whose key is taken, so duplicates need
    // a new key first. Indexes 3, 1, 1 get the keys 3, 1 and 4, which puts the second entry first,
    // then the first, then the third. The entries keep their own display index; only the list
    // order changes.
    for (NutritionalInformation *entry : qAsConst(m_nutritionalInformations)) {
        int key = entry->displayIndex();
        if (ordered.count(key) != 0)
            key = ordered.rbegin()->first + 1;
        ordered.emplace(key, entry);
    }
    // Clears the pointers and not the entries, which the map still refers to and which are
    // appended again in key order.
    m_nutritionalInformations.clear();
    for (auto const &item : ordered)
        m_nutritionalInformations.append(item.second);
    emit nutritionalInformationsChanged();
}

void Canister::emitNutritionalInformationsChanged() { emit nutritionalInformationsChanged(); }

// Runs when the level becomes empty and also when it stops being empty, so the same path raises
// the failure with 1 and clears it with 0.
void Canister::onIsEmptyChanged()
{
    AbstractFailureManagerAndConverter *converter = failureConverter();
    if (!converter)
        return;
    FailureCommonList::FailureID const id = converter->convertEmptyfailure(m_physicalOutput);
    if (id == FailureCommonList::FailureMaxUUID)
        return;
    recipeenv::machine()->setFailureState(id, m_pThreshold->isEmpty() ? 1 : 0, true);
}

void Canister::onIsUnderThresholdChanged()
{
    // Logged before the converter is looked up, so the event is recorded even without a machine.
    // Rising above the threshold again writes no event but does clear the failure below.
    if (m_pThreshold->isUnderThreshold()) {
        LogFormatter(LogLevel::Event).logEvent(LogEventModule::IngredientLevel).noquote()
            << Q_FUNC_INFO << QStringLiteral("Ingredient '%1' is under threshold.").arg(m_name)
            << "Current grams:" << m_pThreshold->currentGrams()
            << "Grams for threshold:" << m_pThreshold->gramsEmptyTreshold();
    }
    AbstractFailureManagerAndConverter *converter = failureConverter();
    if (!converter)
        return;
    // An output without a warning failure answers FailureMaxUUID, the "All Failure" filter: nothing to raise.
    FailureCommonList::FailureID const id = converter->convertWarningEmptyfailure(m_physicalOutput);
    if (id == FailureCommonList::FailureMaxUUID)
        return;
    recipeenv::machine()->setFailureState(id, m_pThreshold->isUnderThreshold() ? 1 : 0, true);
}

void Canister::onPercentOfSizeChanged()
{
    // Only a full canister is logged: 99 returns here, 100 goes on. A further change that stays at
    // or above 100 is logged again.
    if (m_pThreshold->percentOfSize() < 100)
        return;
    LogFormatter(LogLevel::Event).logEvent(LogEventModule::IngredientLevel).noquote()
        << Q_FUNC_INFO << QStringLiteral("Ingredient '%1' is filled.").arg(m_name)
        << "Current grams:" << m_pThreshold->currentGrams();
}

void Canister::onCurrentGramsChanged()
{
    // The level stays in memory: the next change stores the whole level.
    Machine *machine = recipeenv::machine();
    // Without a machine there is nowhere to store the level, and this is not reported as an error;
    // only a failed store is.
    if (machine && !machine->saveCanisterLevel(this))
        LogFormatter(LogLevel::Error).log(Log::Recipe)
            << Q_FUNC_INFO << ": the level of canister" << m_name << "was not stored";
}

// Sends the same event twice, first with the flag true and then false, so it does not stay set.
// Product id 12 gives the event name OA1C_12.
void Canister::notifyFilledByUser()
{
    Machine *machine = recipeenv::machine();
    if (!machine)
        return;
    QString const event = QStringLiteral("OA1C_") + QString::number(m_productId);
    machine->emitNotifyTelemetryEvent(event, true, QString(), QString());
    machine->emitNotifyTelemetryEvent(event, false, QString(), QString());
}

CanisterProduct *Canister::canisterProductById() const
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return nullptr;
    for (CanisterProduct *product : configuration->canisterProducts()) {
        // Both the id and the type must match, so a product id left over from another kind of
        // canister finds nothing.
        if (product && product->dbId() == m_productId && product->type() == m_logicalId)
            return product;
    }
    return nullptr;
}

CanisterProduct *Canister::canisterProductByType() const
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return nullptr;
    for (CanisterProduct *product : configuration->canisterProducts()) {
        // Takes the first product of this type, so the order in the configuration decides when
        // there are several.
        if (product && product->type() == m_logicalId)
            return product;
    }
    return nullptr;
}

// Prefers the product that was chosen by id and falls back to the type. With product id 5 absent
// from the configuration, the first product of the same type is used; null means there is no
// configuration or no product of this type.
CanisterProduct *Canister::canisterProduct() const
{
    if (!gCoreEnv || !gCoreEnv->configuration())
        return nullptr;
    if (CanisterProduct *byId = canisterProductById())
        return byId;
    return canisterProductByType();
}
