/*
 * Holds one step of a recipe: its water, its pump and a limited list of ingredients of one
 * accepted type. Adding an ingredient makes it a child of the step, takes the pump from its
 * canister and connects its signals. Status travels both ways: a modified ingredient marks the
 * step, and a new status of the step is handed down to its ingredients. From this state the code
 * derives durations, possible failures, validity for the layout and a colour, asking for the
 * machine and configuration at the time of each call.
 */
#include "recipes/AbstractPreparationStep.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "machine/Machine.h"
#include "machine/abstractfailuremanagerandconverter/AbstractFailureManagerAndConverter.h"
#include "recipes/Canister.h"
#include "recipes/DrySugarIngredient.h"
#include "recipes/EspressoIngredient.h"
#include "recipes/InstantIngredient.h"
#include "recipes/Pump.h"
#include "recipes/RecipeEnvironment.h"
#include "recipes/SyrupIngredient.h"

#include <QCoreApplication>
#include <QMetaEnum>

#include <algorithm>

namespace {

QString ingredientTypeText(AbstractIngredient::IngredientType type) { return AbstractIngredient::typeToString(type); }

// Two hexadecimal digits of a colour text; 0 when they do not parse.
int colourPart(QString const &color, int from)
{
    bool ok = false;
    int const value = color.mid(from, 2).toInt(&ok, 16);
    return ok ? value : 0;
}

// Pads to two digits, so that 5 becomes 05 and the colour text keeps its fixed length.
QString hexPart(int value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')); }

} // namespace

AbstractPreparationStep::AbstractPreparationStep(PreparationStepType type, QObject *parent)
    : DatabaseObject(parent)
{
    init(type);
}

AbstractPreparationStep::AbstractPreparationStep(PreparationStepType type, Pump const *pump, QObject *parent)
    : DatabaseObject(parent)
    , m_pPump(pump)
{
    init(type);
}

AbstractPreparationStep::AbstractPreparationStep(
    PreparationStepType type, Pump const *pump, bool isCleaningStep, QObject *parent)
    : DatabaseObject(parent)
    , m_pPump(pump)
    , m_isCleaningStep(isCleaningStep)
{
    init(type);
}

AbstractPreparationStep::AbstractPreparationStep(AbstractPreparationStep const *other, QObject *parent)
    : DatabaseObject(parent)
{
    // A null source gives an empty step of type InvalidPreparation that keeps the status New.
    init(other ? other->m_type : InvalidPreparation);
    if (!other)
        return;
    // The accepted type and the maximum count must be in place before the ingredients are copied,
    // because addIngredient checks each copy against them.
    m_acceptedIngredientType = other->m_acceptedIngredientType;
    m_allowWater = other->m_allowWater;
    m_maxIngredientCount = other->m_maxIngredientCount;
    m_maxIngredientDoseBase = other->m_maxIngredientDoseBase;
    setDbId(other->dbId());
    if (m_allowWater) {
        bool const had = hasWater();
        // A water speed below 1 in the source is raised to 1, so the copy can differ from it here.
        setWaterValues(other->m_water.dose(), std::max(other->m_water.speed(), 1));
        if (had != hasWater())
            emit hasWaterChanged();
    }
    // Must come before the ingredients, since addIngredient chooses between the cold and the main
    // pump by the water type.
    setWaterType(other->m_waterType);
    setDescription(other->m_description);
    // This pump holds only until an ingredient with a canister is added below; addIngredient then
    // sets the pump of that canister.
    setPump(other->pump());
    setEnabled(other->m_isEnabled);
    setInitialDelay(other->m_initialDelay);
    for (AbstractIngredient const *source : other->m_ingredients) {
        AbstractIngredient *copy = nullptr;
        // The source is known only by its base class, so its type decides which concrete class to
        // build. A new ingredient type needs a case here and in addIngredient, or it would be
        // dropped from copies.
        switch (source->type()) {
        case AbstractIngredient::NoIngredient:
            LogFormatter(LogLevel::Warning).log(Log::Recipe)
                << Q_FUNC_INFO << "Discarding ingredient of type " << ingredientTypeText(source->type());
            break;
        case AbstractIngredient::Invalid:
            LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << "Cannot build invalid ingredient";
            break;
        case AbstractIngredient::DrySugar:
            copy = new DrySugarIngredient(source, this);
            break;
        case AbstractIngredient::Espresso:
            copy = new EspressoIngredient(source, this);
            break;
        case AbstractIngredient::InstantPowder:
            copy = new InstantIngredient(source, this);
            break;
        case AbstractIngredient::Syrup:
            copy = new SyrupIngredient(source, this);
            break;
        }
        // A refused copy was built with this step as its parent, so it would stay alive as a child
        // outside the list if it were not deleted.
        if (copy && !addIngredient(copy))
            copy->deleteLater();
    }
    // Ends the status New from init and discards the marks that the setters left. The ingredients
    // receive the status too, so a fresh copy does not count as changed.
    setStatus(NotModified);
}

AbstractPreparationStep::~AbstractPreparationStep()
{
    for (AbstractIngredient *ingredient : std::as_const(m_ingredients)) {
        // Cuts the signals from the ingredient to this step, which must not arrive while the step
        // is being taken apart.
        ingredient->disconnect(this);
        // A child goes with this object in ~QObject: posting its deletion would only make it walk the queue.
        if (ingredient->parent() != this)
            ingredient->deleteLater();
    }
    m_uuid.reset();
}

void AbstractPreparationStep::init(PreparationStepType type)
{
    m_type = type;
    // While the step is New, setStatus ignores Modified, so values set after this point do not
    // replace the status New.
    setStatus(New);
    connect(&m_water, &Water::doseChanged, this, &AbstractPreparationStep::onWaterValueChanged);
    connect(&m_water, &Water::speedChanged, this, &AbstractPreparationStep::onWaterValueChanged);
    connect(
        this, &AbstractPreparationStep::descriptionChanged, this, &AbstractPreparationStep::onStepDescriptionChanged);
}

QString AbstractPreparationStep::typeToString(PreparationStepType type)
{
    switch (type) {
    case InvalidPreparation:
        return QStringLiteral("None");
    case DrySugarPreparation:
        return QStringLiteral("Dry sugar preparation");
    case EspressoPreparation:
        return QStringLiteral("Espresso preparation");
    case InstantPreparation:
        return QStringLiteral("Instant preparation");
    case WaterOnlyPreparation:
        return QStringLiteral("Water only preparation");
    case EspressoFBPreparation:
        return QStringLiteral("Espresso FB preparation");
    case SyrupPreparation:
        return QStringLiteral("Syrup preparation");
    default:
        return QStringLiteral("InvalidPreparation");
    }
}

AbstractPreparationStep::PreparationStepType AbstractPreparationStep::typeFromString(QString const &text)
{
    // The comparison is exact, including case, and covers only the types listed. Because the texts
    // come from typeToString, changing one there also changes which text is recognised here.
    for (auto const type : { DrySugarPreparation, EspressoPreparation, InstantPreparation, WaterOnlyPreparation,
             EspressoFBPreparation, SyrupPreparation }) {
        if (text == typeToString(type))
            return type;
    }
    return InvalidPreparation;
}

QString AbstractPreparationStep::doseUnityToString(WaterDoseUnity unity)
{
    switch (unity) {
    case SIUnityDose:
        return QCoreApplication::translate("AbstractPreparationStep", "ml");
    case PulsesUnityDose:
        return QCoreApplication::translate("AbstractPreparationStep", "pulses");
    case TimeUnityDose:
        return QCoreApplication::translate("AbstractPreparationStep", "s.");
    case TimeTenthsUnityDose:
        return QCoreApplication::translate("AbstractPreparationStep", "ds.");
    }
    return QString();
}

QString AbstractPreparationStep::waterTypeToString(WaterType type)
{
    // The text is the enumerator's own name, so renaming an enumerator changes both this result
    // and what waterTypeFromString accepts.
    char const *key = QMetaEnum::fromType<WaterType>().valueToKey(type);
    if (!key) {
        LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << "Invalid water type" << int(type);
        return QString();
    }
    return QString::fromLatin1(key);
}

AbstractPreparationStep::WaterType AbstractPreparationStep::waterTypeFromString(QString const &text)
{
    bool ok = false;
    int const value = QMetaEnum::fromType<WaterType>().keyToValue(text.toLatin1().constData(), &ok);
    if (!ok) {
        LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << "Invalid water type string" << text;
        // The caller cannot tell this fallback from a text that really names FreeWaterType; only
        // the log shows the difference.
        return FreeWaterType;
    }
    return static_cast<WaterType>(value);
}

InputsOutputs::LogicalPumpId AbstractPreparationStep::pumpLogicalId() const
{
    return m_pPump ? m_pPump->logicalId() : InputsOutputs::NoPump;
}

void AbstractPreparationStep::setUuid(std::optional<QString> const &uuid)
{
    if (m_uuid != uuid)
        m_uuid = uuid;
}

// A dose alone is not enough: without a pump to deliver it, the step counts as having no water.
bool AbstractPreparationStep::hasWater() const { return m_water.dose() >= 1 && m_pPump; }

void AbstractPreparationStep::setDescription(QString const &description)
{
    if (m_description == description)
        return;
    m_description = description;
    // The status is not set here. The signal reaches onStepDescriptionChanged, connected in init,
    // and that slot marks the step as modified.
    emit descriptionChanged();
}

void AbstractPreparationStep::setEnabled(bool enabled)
{
    if (m_isEnabled == enabled)
        return;
    m_isEnabled = enabled;
    setStatus(Modified);
    emit isEnabledChanged();
}

void AbstractPreparationStep::setWaterType(WaterType type)
{
    if (m_waterType == type)
        return;
    m_waterType = type;
    setStatus(Modified);
    emit waterTypeChanged();
}

void AbstractPreparationStep::setInitialDelay(int delay)
{
    if (m_initialDelay == delay)
        return;
    m_initialDelay = delay;
    setStatus(Modified);
    emit initialDelayChanged();
}

void AbstractPreparationStep::setType(PreparationStepType type)
{
    if (m_type == type)
        return;
    // Only the type changes. The accepted ingredient type, the maximum count and the ingredients
    // already present stay as they are.
    m_type = type;
    emit typeChanged();
}

void AbstractPreparationStep::setPump(Pump const *pump)
{
    if (m_pPump == pump)
        return;
    LogFormatter(LogLevel::Debug).log(Log::Recipe)
        << Q_FUNC_INFO << m_description << (pump ? pump->name() : QStringLiteral("none"));
    // Null is a valid value and detaches the pump. Since isValid asks for a pump, the change of
    // validity is signalled as well.
    m_pPump = pump;
    setStatus(Modified);
    emit pumpChanged();
    emit isValidChanged();
}

bool AbstractPreparationStep::setWater(int dose, int speed)
{
    // A step that takes no water refuses the call and keeps its old values.
    if (!m_allowWater)
        return false;
    bool const had = hasWater();
    setWaterValues(dose, speed);
    if (had != hasWater())
        emit hasWaterChanged();
    return true;
}

void AbstractPreparationStep::setWaterValues(int dose, int speed)
{
    // The dose goes first, so a slot that reacts to the new dose can still read the old speed.
    m_water.setDose(dose);
    m_water.setSpeed(speed);
}

void AbstractPreparationStep::setStatus(DatabaseObject::Status status)
{
    // Modified does not replace New, so a new step stays New however often it is edited, until
    // another status is set. Nothing is handed down to the ingredients in that case.
    if (status == this->status() || (status == Modified && this->status() == New))
        return;
    // The ingredients come before the step itself. An ingredient that signals Modified from this
    // loop therefore enters this method again while the step still has its old status; keep that
    // in mind when changing the order.
    for (AbstractIngredient *ingredient : std::as_const(m_ingredients))
        ingredient->setStatus(status);
    DatabaseObject::setStatus(status);
}

void AbstractPreparationStep::onWaterValueChanged()
{
    setStatus(Modified);
    // Sent for each change of dose or speed, even when the answer of hasWater stays the same.
    emit hasWaterChanged();
}

void AbstractPreparationStep::onStepDescriptionChanged() { setStatus(Modified); }

void AbstractPreparationStep::onIngredientStatusChanged(DatabaseObject::Status status)
{
    // One modified ingredient marks the whole step and, through setStatus, its sibling ingredients
    // too, unless the step is still New. Other statuses of an ingredient do not travel upwards.
    if (status == Modified)
        setStatus(Modified);
}

bool AbstractPreparationStep::addIngredient(AbstractIngredient *ingredient)
{
    // All three checks run before anything is changed, so a refused ingredient keeps its parent
    // and remains the caller's to delete.
    if (!ingredient) {
        LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << ": Ingredient is NULL";
        return false;
    }
    if (m_ingredients.count() >= m_maxIngredientCount) {
        LogFormatter(LogLevel::Error).log(Log::Recipe)
            << Q_FUNC_INFO
            << qPrintable(QStringLiteral(": Maximum ingredient count reached (%1)").arg(m_maxIngredientCount));
        return false;
    }
    if (ingredient->type() != m_acceptedIngredientType) {
        LogFormatter(LogLevel::Error).log(Log::Recipe)
            << Q_FUNC_INFO
            << qPrintable(
                   QStringLiteral(": Ingredient type (%1) isn't compatible with step").arg(int(ingredient->type())))
            << m_description;
        return false;
    }
    // From here on the step owns the ingredient and deletes it as a child.
    ingredient->setParent(this);
    if (Canister const *canister = ingredient->canister()) {
        // The ingredient added last decides the pump, and only ColdStillType asks for the cold
        // one. An ingredient without a canister leaves the current pump in place.
        setPump(canister->pumpOfType(m_waterType == ColdStillType ? Canister::ColdPump : Canister::MainPump));
    }
    // These connections pass the ingredient's changes on as signals of the step. deleteIngredient
    // and the destructor undo them with one disconnect, so a connection added here is covered
    // there too.
    connect(ingredient, &AbstractIngredient::statusChanged, this, &AbstractPreparationStep::onIngredientStatusChanged);
    connect(ingredient, &AbstractIngredient::doseChanged, this, &AbstractPreparationStep::volumeChanged);
    connect(ingredient, &AbstractIngredient::isValidChanged, this, &AbstractPreparationStep::isValidChanged);
    connect(ingredient, &AbstractIngredient::canisterIdChanged, this, &AbstractPreparationStep::canisterIdChanged);
    m_ingredients.append(ingredient);
    emit ingredientsChanged();
    emit volumeChanged();
    return true;
}

bool AbstractPreparationStep::addIngredient(AbstractIngredient::IngredientType type)
{
    AbstractIngredient *ingredient = nullptr;
    switch (type) {
    case AbstractIngredient::NoIngredient:
    case AbstractIngredient::Invalid:
        LogFormatter(LogLevel::Warning).log(Log::Recipe)
            << Q_FUNC_INFO << "Discarding ingredient of type " << ingredientTypeText(type);
        return false;
    case AbstractIngredient::DrySugar:
        ingredient = new DrySugarIngredient(this);
        break;
    case AbstractIngredient::Espresso:
        ingredient = new EspressoIngredient(this);
        break;
    case AbstractIngredient::InstantPowder:
        ingredient = new InstantIngredient(this);
        break;
    case AbstractIngredient::Syrup:
        ingredient = new SyrupIngredient(this);
        break;
    default:
        return false;
    }
    if (addIngredient(ingredient))
        return true;
    // A refused ingredient is in no list and has no connection to the step, so it can be deleted
    // at once instead of through the event loop.
    delete ingredient;
    return false;
}

bool AbstractPreparationStep::addIngredient()
{
    // Picks the ingredient that fits the type of the step. Types without a case, water only among
    // them, take no ingredient and give false without a log entry.
    switch (m_type) {
    case InvalidPreparation:
        LogFormatter(LogLevel::Error).log(Log::Recipe) << Q_FUNC_INFO << "Trying to create an invalid step, aborting";
        return false;
    case DrySugarPreparation:
        return addIngredient(AbstractIngredient::DrySugar);
    case EspressoPreparation:
    case EspressoFBPreparation:
    case EspressoTossaniPreparation:
        return addIngredient(AbstractIngredient::Espresso);
    case InstantPreparation:
    case TeaBrewerPreparation:
        return addIngredient(AbstractIngredient::InstantPowder);
    case SyrupPreparation:
        return addIngredient(AbstractIngredient::Syrup);
    default:
        return false;
    }
}

bool AbstractPreparationStep::deleteIngredient(int index)
{
    if (index < 0 || index >= m_ingredients.count())
        return false;
    AbstractIngredient *ingredient = m_ingredients.takeAt(index);
    // The id is noted here because the object itself disappears once the event loop deletes it.
    m_ingredientsIdsToRemove.append(ingredient->dbId());
    // Done while the ingredient is still connected, so that the step's canisterIdChanged follows a
    // changed id. Disconnecting first would silence it. The ingredient has already left the list,
    // so slots no longer find it there.
    ingredient->setCanisterId(Canister::NoCanister);
    ingredient->disconnect(this);
    ingredient->deleteLater();
    // With the last ingredient gone the pump is dropped too. While others remain it stays, even if
    // the removed ingredient was the one that set it.
    if (m_ingredients.isEmpty())
        setPump(nullptr);
    emit ingredientsChanged();
    emit volumeChanged();
    return true;
}

QList<AbstractIngredient const *> AbstractPreparationStep::ingredientsConst() const
{
    // Only the pointers are copied: the step still owns the ingredients, and later additions do
    // not show up in the returned list.
    QList<AbstractIngredient const *> list;
    for (AbstractIngredient const *ingredient : m_ingredients)
        list.append(ingredient);
    return list;
}

QQmlListProperty<AbstractIngredient> AbstractPreparationStep::ingredientsListProperty()
{
    // Refers to the member list itself and not to a copy, so it must not be used after the step is
    // gone.
    return QQmlListProperty<AbstractIngredient>(this, &m_ingredients);
}

AbstractIngredient::IngredientType AbstractPreparationStep::ingredientTypeAt(int index) const
{
    if (index < 0 || index >= m_ingredients.count() || !m_ingredients.at(index))
        return AbstractIngredient::Invalid;
    return m_ingredients.at(index)->type();
}

// A step of type InvalidPreparation reports no ingredient even when its list is filled, and
// firstIngredient then gives null.
bool AbstractPreparationStep::hasIngredient() const { return m_type != InvalidPreparation && !m_ingredients.isEmpty(); }

bool AbstractPreparationStep::canAddIngredient() const
{
    return m_type != InvalidPreparation && m_ingredients.count() < m_maxIngredientCount;
}

AbstractIngredient *AbstractPreparationStep::firstIngredient() const
{
    return hasIngredient() ? m_ingredients.first() : nullptr;
}

int AbstractPreparationStep::firstIngredientDose() const
{
    AbstractIngredient const *first = firstIngredient();
    return first ? first->dose() : 0;
}

namespace {

// The canister of an espresso first ingredient on a machine with a volumetric doser.
Canister const *volumetricCanister(AbstractIngredient const *first)
{
    if (!first || first->type() != AbstractIngredient::Espresso)
        return nullptr;
    Configuration *configuration = recipeenv::configuration();
    if (!configuration || !configuration->physicalMachine()->hasVolumetricDoser())
        return nullptr;
    // Can still be null for an espresso without a canister; both dose limits then fall back to
    // their fixed values.
    return first->canister();
}

} // namespace

float AbstractPreparationStep::maxIngredientDose() const
{
    // The integer division comes before the conversion to float: a calibration of 78 gives 15 here
    // and 7 in minIngredientDose, so the range runs to about twice its lower end.
    if (Canister const *canister = volumetricCanister(firstIngredient()))
        return float(canister->calibrationMin() / 5);
    return m_maxIngredientDoseBase * 10;
}

float AbstractPreparationStep::minIngredientDose() const
{
    if (Canister const *canister = volumetricCanister(firstIngredient()))
        return float(canister->calibrationMin() / 10);
    return 0;
}

bool AbstractPreparationStep::isColdWater() const { return m_pPump && m_pPump->isColdPump(); }

bool AbstractPreparationStep::isPumpBoilerEspresso() const
{
    return m_pPump && m_pPump->boiler() == InputsOutputs::EspressoBoiler;
}

bool AbstractPreparationStep::isRightOutlet() const
{
    if (m_type != WaterOnlyPreparation)
        return false;
    // A water-only step without a pump counts as using the right outlet; only the pump
    // SecondHotWater rules it out.
    return !m_pPump || m_pPump->logicalId() != InputsOutputs::SecondHotWater;
}

bool AbstractPreparationStep::isEspresso() const
{
    return m_type == EspressoPreparation || m_type == EspressoFBPreparation || m_type == EspressoTossaniPreparation;
}

int AbstractPreparationStep::pumpNozzleMaxSpeedAvailable() const
{
    return m_pPump ? m_pPump->commonValueCalibrationMaxNozzle() : 0;
}

int AbstractPreparationStep::pumpNozzleMinSpeedAvailable() const
{
    return m_pPump ? m_pPump->commonValueCalibrationMinNozzle() : 0;
}

bool AbstractPreparationStep::loggedPumpAndCountValid(char const *caller) const
{
    // Written before the check, so this message appears for a failing step too and is no proof
    // that the step is valid.
    LogFormatter(LogLevel::Debug).log(Log::Recipe) << caller << ": Ingredients is valid " << m_description;
    return pumpAndCountValid();
}

// Looks only at the water and the pump; the ingredients have no say here.
bool AbstractPreparationStep::isValid() const { return m_water.dose() > 0 && m_pPump; }

// Integer division: a speed of 85 gives a flow of 8, and a speed below 10 gives 0. Code that
// divides by the flow must guard against that, as waterDuration does.
int AbstractPreparationStep::flowFromWaterSpeed() const { return std::max(m_water.speed(), 1) / 10; }

int AbstractPreparationStep::flowSpeed() const { return hasWaterSpeed() ? flowFromWaterSpeed() : 10; }

int AbstractPreparationStep::pumpFlowSpeed(int speedType) const
{
    // The step's own speed wins only for water that is not cold. Cold water takes the calibration
    // of its pump, for example 120 / 10 = 12, and the remaining cases ask the machine.
    if (hasWaterSpeed() && !isColdWater())
        return flowFromWaterSpeed();
    // isColdWater is true only with a pump set, so the pointer can be used here without another
    // check.
    if (isColdWater())
        return m_pPump->calibrationMin() / 10;
    return machineFlowSpeed(speedType);
}

int AbstractPreparationStep::machineFlowSpeed(int speedType)
{
    Machine const *machine = recipeenv::machine();
    if (!machine)
        return 10;
    std::optional<float> const speed = machine->flowSpeed(static_cast<Machine::SpeedType>(speedType));
    // A missing machine and a missing speed both give 10. A speed that is present is cut to a
    // whole number, so 7.9 becomes 7 and 0.5 becomes 0.
    return speed ? int(*speed) : 10;
}

bool AbstractPreparationStep::circuitHasWaterSpeed()
{
    Machine const *machine = recipeenv::machine();
    if (!machine)
        return false;
    int const circuit = machine->hydraulicCircuit();
    return circuit == Machine::VeltaMiravelPlusFullInstant || circuit == Machine::ESFBPwmPump
        || machine->isTamberWithEsAndInstantBoiler();
}

int AbstractPreparationStep::waterDuration() const
{
    if (!recipeenv::configuration())
        return 0;
    // A flow below 1 (a slow or unset calibration) counts as 1.
    int const flow = std::max(flowSpeed(), 1);
    // A dose of 150 at a water speed of 85 has a flow of 8 and gives 15000 / 8 = 1875. Without a
    // water speed the flow is 10 and the result 1500.
    int const duration = m_water.dose() * 100 / flow;
    LogFormatter(LogLevel::Debug).log(Log::Beverage)
        << Q_FUNC_INFO << duration << " dose " << m_water.dose() << "speed" << flow;
    return duration;
}

// Adds up a share for each ingredient by a formula of its kind; kinds without a case, such as
// syrup, add nothing. The sum is kept as a float and cut to a whole number only at the end.
int AbstractPreparationStep::powderDuration() const
{
    if (m_ingredients.isEmpty())
        return 0;
    Configuration *configuration = recipeenv::configuration();
    bool const volumetric = configuration && configuration->physicalMachine()->hasVolumetricDoser();
    float total = 0;
    for (AbstractIngredient const *ingredient : m_ingredients) {
        switch (ingredient->type()) {
        case AbstractIngredient::Espresso:
            if (volumetric) {
                // A dose of 7 adds 400 + 14 + 200 = 614, and a dose of 0 only the fixed 400.
                total += 400;
                if (ingredient->dose() != 0)
                    total += 2 * ingredient->dose() + 200;
            } else {
                // Applies without a canister and for a canister on neither espresso output. On
                // those two outputs the grinder speed of the machine counts, or 10 when none is
                // known.
                float speed = 3.0f;
                if (Canister const *canister = ingredient->canister()) {
                    Machine const *machine = recipeenv::machine();
                    std::optional<float> calibrated;
                    if (canister->physicalOutput() == InputsOutputs::IOEspresso1Output) {
                        calibrated = machine ? machine->flowSpeed(Machine::Grinder1Speed) : std::nullopt;
                        speed = calibrated.value_or(10.0f);
                    } else if (canister->physicalOutput() == InputsOutputs::IOEspresso2Output) {
                        calibrated = machine ? machine->flowSpeed(Machine::Grinder2Speed) : std::nullopt;
                        speed = calibrated.value_or(10.0f);
                    }
                    // A grinder speed of 0 would make the division below fail to give a finite
                    // time, so it counts as 1.
                    if (speed == 0.0f)
                        speed = 1.0f;
                }
                // A dose of 70 at speed 10 adds 700 / 10 = 70; at the default speed of 3 it adds
                // about 233.
                total += (ingredient->dose() * 10) / speed;
                LogFormatter(LogLevel::Debug).log(Log::Beverage)
                    << Q_FUNC_INFO << " grinderDuration" << total << "speed" << speed;
            }
            break;
        case AbstractIngredient::InstantPowder: {
            auto const *instant = qobject_cast<InstantIngredient const *>(ingredient);
            Canister const *canister = ingredient->canister();
            // Leaves only the switch, so the remaining ingredients are still counted.
            if (!instant || !canister)
                break;
            // Powder adds time only in the decaf cycle or from a roast and ground canister; in
            // other cases its share is zero.
            if (instant->powderCycle() != AbstractPowderIngredient::CycleDecaf && !canister->isRoastAndGround())
                break;
            int const speed = instant->powderSpeed();
            // A speed of 0 or less counts as 1. A dose of 30 adds 3000 / 20 = 150 at speed 20, and
            // 3000 at speed 0.
            total += speed <= 0 ? ingredient->dose() * 100 : (ingredient->dose() * 100) / speed;
            break;
        }
        case AbstractIngredient::DrySugar: {
            Canister const *canister = m_ingredients.first()->canister();
            if (!canister)
                break;
            // A dose of 5 with a calibration of 20 adds the fixed 500 and then 5000 / 20 = 250,
            // together 750. A dose of 0 adds nothing.
            if (ingredient->dose() != 0)
                total += 500;
            // An uncalibrated canister (0, or -1 before loading) adds only the fixed part.
            if (canister->calibrationMin() > 0)
                total += (ingredient->dose() * 1000) / canister->calibrationMin();
            break;
        }
        default:
            break;
        }
    }
    return int(total);
}

QString AbstractPreparationStep::print() const
{
    // The description doubles as the translation key and comes back unchanged when no translation
    // exists, so rewording it can lose its translation.
    QByteArray const source = m_description.toUtf8();
    return QCoreApplication::translate("AbstractPreparationStep", source.constData(), "$User:PreparationStep");
}

QList<FailureCommonList::FailureID> AbstractPreparationStep::possibleFailures() const
{
    QList<FailureCommonList::FailureID> failures;
    for (AbstractIngredient const *ingredient : m_ingredients) {
        // An ingredient without a canister contributes nothing. The list is not freed of
        // duplicates, so an id can occur more than once when ingredients report the same failure.
        if (ingredient->canister())
            failures.append(ingredient->possibleFailures());
    }
    // A cleaning step leaves these two out, so that a pending cleaning is not listed against the
    // step that carries it out.
    if (!m_isCleaningStep)
        failures << FailureCommonList::FailureMustClean << FailureCommonList::FailureMulticupMustClean;
    return failures;
}

QList<FailureCommonList::FailureID> AbstractPreparationStep::boilerFailures() const
{
    QList<FailureCommonList::FailureID> failures;
    if (!m_pPump)
        return failures;
    Configuration *configuration = recipeenv::configuration();
    // Only the espresso and instant boilers have failures here; a pump on another boiler gives an
    // empty list.
    switch (m_pPump->boiler()) {
    case InputsOutputs::EspressoBoiler:
        failures << FailureCommonList::FailureEspressoBoiler;
        if (!m_isCleaningStep)
            failures << FailureCommonList::FailureEspressoTemperatureLow;
        failures << FailureCommonList::FailureVolumetricCounter
                 << FailureCommonList::FailureBoilerEspressoMustBeManuallyInstalled
                 << FailureCommonList::FailureAirbreakLeak << FailureCommonList::FailureAirbreakCdv
                 << FailureCommonList::FailureAirbreakTimeOut;
        break;
    case InputsOutputs::InstantBoiler:
        failures << FailureCommonList::FailureInstantBoiler
                 << FailureCommonList::FailureBoilerInstantMustBeManuallyInstalled;
        // For the instant boiler the air break failures depend on the physical machine, whereas
        // the espresso case above lists them without asking.
        if (configuration && configuration->physicalMachine()->hasAirBreak()) {
            failures << FailureCommonList::FailureAirbreakLeak << FailureCommonList::FailureAirbreakCdv
                     << FailureCommonList::FailureAirbreakTimeOut;
        }
        // The second volumetric counter and the two instant pump failures exclude each other.
        // Without a configuration the pump failures are listed.
        if (configuration && configuration->physicalMachine()->hasEspressoBoilerForInstant())
            failures << FailureCommonList::FailureVolumetricCounter2;
        else
            failures << FailureCommonList::FailureInstantPumpBlocked
                     << FailureCommonList::FailureInstantPumpDisconnected;
        if (!m_isCleaningStep)
            failures << FailureCommonList::FailureInstantTemperatureLow;
        break;
    default:
        break;
    }
    return failures;
}

QList<FailureCommonList::FailureID> AbstractPreparationStep::pumpOutputFailures() const
{
    QList<FailureCommonList::FailureID> failures;
    Machine const *machine = recipeenv::machine();
    AbstractFailureManagerAndConverter const *converter = machine ? machine->failureManagerAndConverter() : nullptr;
    if (!m_pPump || !converter)
        return failures;
    // Both the pump's own output and its mixer output are converted. FailureMaxUUID means that an
    // output has no failure, so the result holds at most two ids.
    for (auto const output : { m_pPump->output(), m_pPump->mixerPhysicalOutput() }) {
        FailureCommonList::FailureID const id = converter->convertIOfailure(output);
        if (id != FailureCommonList::FailureMaxUUID)
            failures << id;
    }
    return failures;
}

bool AbstractPreparationStep::isValidForLayout() const
{
    Configuration *configuration = recipeenv::configuration();
    // Must come before the pump check: these syrup steps count as valid even without a pump or
    // canister. With SyrupOne the exact description decides, so renaming "Syrup Caramel" would
    // send that step through the ordinary checks.
    if (configuration && m_type == SyrupPreparation) {
        PhysicalMachine::SyrupMode const mode = configuration->physicalMachine()->hasSyrupMode();
        if (mode == PhysicalMachine::SyrupOFF
            || (mode == PhysicalMachine::SyrupOne && m_description == QLatin1String("Syrup Caramel")))
            return true;
    }
    if (!m_pPump) {
        LogFormatter(LogLevel::Debug).log(Log::Recipe)
            << Q_FUNC_INFO << ": No pump for preparation step" << typeToString(m_type);
        return false;
    }
    // Without a configuration this check is skipped, and a cold pump is accepted.
    if (configuration && m_pPump->isColdPump() && !configuration->physicalMachine()->hasColdWaterUnit()) {
        LogFormatter(LogLevel::Debug).log(Log::Recipe)
            << Q_FUNC_INFO << ": It is a cold pump but cold unit is disabled" << typeToString(m_type);
        return false;
    }
    Pump const *previous = nullptr;
    for (AbstractIngredient const *ingredient : m_ingredients) {
        // A canister that is only found by search does not count here; it must have been set on
        // the ingredient. This also guarantees that canister() below returns an object.
        if (!ingredient->explicitCanister()) {
            LogFormatter(LogLevel::Debug).log(Log::Recipe)
                << Q_FUNC_INFO << ": No canister set for ingredient" << ingredient->name();
            return false;
        }
        // The main pumps are compared even when the step itself runs on the cold pump.
        Pump const *pump = ingredient->canister()->pumpOfType(Canister::MainPump);
        if (previous && previous != pump) {
            LogFormatter(LogLevel::Warning).log(Log::Recipe)
                << Q_FUNC_INFO << ": Step" << m_description << "ingredients linked to different pumps";
            return false;
        }
        previous = pump;
    }
    return true;
}

QString AbstractPreparationStep::color() const
{
    if (m_ingredients.isEmpty())
        return QStringLiteral("#00ffff");
    int red = 0;
    int green = 0;
    int blue = 0;
    for (AbstractIngredient const *ingredient : m_ingredients) {
        Canister const *canister = ingredient->canister();
        // One ingredient without a canister is enough to give the whole step the fallback colour,
        // whatever the others contribute.
        if (!canister)
            return QStringLiteral("#00ffff");
        QString const text = canister->color();
        // The offsets 1, 3 and 5 fit a text of the form #rrggbb; a part that cannot be read counts
        // as 0 in the average.
        red += colourPart(text, 1);
        green += colourPart(text, 3);
        blue += colourPart(text, 5);
    }
    int const count = m_ingredients.count();
    // Each channel is averaged on its own: #400000 and #200000 give (64 + 32) / 2 = 48 for red,
    // and so #300000.
    return QLatin1Char('#') + hexPart(red / count) + hexPart(green / count) + hexPart(blue / count);
}

bool AbstractPreparationStep::isBlockingForSelection() const
{
    // Needs its own test, since any_of on an empty list is false while a step without ingredients
    // has to block. Otherwise one blocking ingredient is enough.
    if (m_ingredients.isEmpty())
        return true;
    return std::any_of(m_ingredients.cbegin(), m_ingredients.cend(),
        [](AbstractIngredient const *ingredient) { return ingredient->blocksSelection(); });
}
