/*
 * Adds to Product what a snack from a slave machine needs: its position, codes, nutritional data
 * and machine number. Views reach the fields by role, where data reads the member, setData calls
 * the typed setter, and roles unknown here go on to Product. The plain setters compare first, then
 * store, then emit, and those returning bool report whether anything changed. The machine number
 * also decides which communication failure concerns the snack. Constructors set the starting
 * values before they connect the signals.
 */
#include "product/Snack.h"

#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "multimachines/SlaveMachinesManager.h"
#include "multimachines/SlaveMachinesSettings.h"

#include <QCoreApplication>

#include <tuple>

namespace {

// Null as long as the core environment is not set up, so callers test it.
Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

} // namespace

QList<int> const Snack::NutritionalId { 1, 2, 3, 6, 7 };
QUrl const Snack::DefaultImage(
    QStringLiteral("qrc:/com/zt/beverageseditor/gfx/new_snack_food_product_default_image.png"));

Snack::Snack(QObject *parent)
    : Snack(QString(), QUrl(), QUrl(), parent)
{
}

Snack::Snack(QString const &name, QUrl const &image, QUrl const &dispensingImage, QObject *parent)
    : Product(name, image, dispensingImage, parent)
    , m_nutritionalImage(DatabaseImageProviderModel::nutritionalImageProviderModel(), this)
{
    init();
    connectSignals();
}

Snack::Snack(Snack const *other, QObject *parent)
    : Product(parent)
    , m_nutritionalImage(DatabaseImageProviderModel::nutritionalImageProviderModel(), this)
{
    // Starting values come first because copy works through setters that compare with the old
    // value and return early when it is equal.
    init();
    std::ignore = copy(other); // a null source leaves the object as constructed
    connectSignals();
}

Snack::~Snack() { nutritionlist::release(m_nutritionalInformations); }

// Shared by the constructors. The plain members are assigned directly, so no change signals go out
// for them, and the static local makes the type registration run once for the whole process and
// not once per snack.
void Snack::init()
{
    // Carried by the slave machine's change signal, also across queued connections.
    static int const registered = qRegisterMetaType<SlaveNumber>();
    Q_UNUSED(registered)
    m_productLine = -1;
    m_erogationTime = 10;
    m_planogramId = -1;
    m_barCode = QStringLiteral("0000000000000");
    m_slaveMachineNumber = MultiMachines::BaseSlaveMachine::FirstSlaveMachine;
    m_defaultId = -1;
    setImage(DefaultImage);
    setDispensingImage(DefaultImage);
}

void Snack::connectSignals()
{
    connect(this, &ProductListItem::nameChanged, this, &Snack::nameChanged);
    // The single place where a new nutritional image is announced: setNutritionalImage just passes
    // the address on to the image object, whose signal arrives here and is sent out both as a
    // property change and as a role change.
    connect(&m_nutritionalImage, &DatabaseImage::imageChanged, this, [this] {
        emit nutritionalImageChanged(m_nutritionalImage.url());
        emit dataChanged(NutritionalImageRole);
    });
}

QVariant Snack::data(int role) const
{
    switch (role) {
    case ProductLineRole:
        return m_productLine;
    case PlanogramIdRole:
        return m_planogramId;
    case CodeRole:
        return m_code;
    case LabelETLRole:
        return m_label;
    case BarCodeRole:
        return m_barCode;
    case NutritionalImageRole:
        return m_nutritionalImage.url();
    case SlaveMachineNumberRole:
        // Handed out as a plain int, the form that setData casts back to the enum.
        return static_cast<int>(m_slaveMachineNumber);
    default:
        return Product::data(role);
    }
}

// False means that nothing changed, which includes a value equal to the stored one, so it is not a
// sign of failure by itself. Text that is no number becomes 0 through toInt and is stored as such.
bool Snack::setData(QVariant const &value, int role)
{
    switch (role) {
    case ProductLineRole:
        return setProductLine(value.toInt());
    case PlanogramIdRole:
        return setPlanogramId(value.toInt());
    case CodeRole:
        return setCode(value.toString());
    case LabelETLRole:
        return setLabel(value.toString());
    case BarCodeRole:
        return setBarCode(value.toString());
    case NutritionalImageRole:
        return setNutritionalImage(value.toUrl());
    case SlaveMachineNumberRole:
        // The int is cast without a range check. A number that is neither the first nor the second
        // machine is stored too, and the snack then has no possible failure listed.
        return setSlaveMachineNumber(static_cast<SlaveNumber>(value.toInt()));
    default:
        return Product::setData(value, role);
    }
}

QHash<int, QByteArray> Snack::roleNames() const
{
    // Starts from the names of the base class so that its roles stay usable; an insert with a role
    // number already taken would replace the base name.
    QHash<int, QByteArray> names = Product::roleNames();
    names.insert(ProductLineRole, "productLine");
    names.insert(PlanogramIdRole, "planogramId");
    names.insert(CodeRole, "code");
    names.insert(LabelETLRole, "labelETL");
    names.insert(BarCodeRole, "barCode");
    names.insert(NutritionalImageRole, "nutritionalImage");
    names.insert(SlaveMachineNumberRole, "slaveMachineNumber");
    return names;
}

QString Snack::translationRule() const { return QStringLiteral("$User:Snack"); }

// The name serves as the source text and the rule as its disambiguation in the context "Snack".
// Without a matching translation Qt returns the source text, so a snack named Chips at position 12
// reads "Chips (12)".
QString Snack::translatedName() const
{
    QByteArray const source = name().toLocal8Bit();
    QByteArray const rule = translationRule().toLocal8Bit();
    return QStringLiteral("%1 (%2)")
        .arg(QCoreApplication::translate("Snack", source.constData(), rule.constData()))
        .arg(m_planogramId);
}

// The setting says whether to skip customization, so it is negated here. Without a configuration
// the answer is true.
bool Snack::customizationAvailable() const
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    if (!configuration)
        return true;
    return !configuration->slaveMachinesSettings()->skipProductCustomization();
}

void Snack::updatePossibleFailures()
{
    // Emptied first so that the failure of the previous machine does not linger; afterwards the
    // list holds one entry or, for an unlisted machine number, none.
    m_possibleFailures.clear();
    switch (m_slaveMachineNumber) {
    case MultiMachines::BaseSlaveMachine::FirstSlaveMachine:
        m_possibleFailures.append(FailureCommonList::FailureSlaveMachineCommunicationFailed);
        break;
    case MultiMachines::BaseSlaveMachine::SecondSlaveMachine:
        m_possibleFailures.append(FailureCommonList::FailureSecondSlaveMachineCommunicationFailed);
        break;
    default:
        break;
    }
}

bool Snack::possibleFailuresContainsThisId(FailureCommonList::FailureID id) const
{
    bool const contained = m_possibleFailures.contains(id);
    LogFormatter(LogLevel::Debug).log(Log::Failure)
        << Q_FUNC_INFO << "snack id:" << dbId() << "Snack name:" << name() << "failure id:" << static_cast<int>(id)
        << " return:" << (contained ? "true" : "false");
    return contained;
}

// True means invalid. A missing machine counts the same as one without multi-machine operation,
// and the empty text passed in the good case removes an earlier reason.
bool Snack::findInvalidString()
{
    Machine *machine = currentMachine();
    if (machine && machine->isMultiMachineEnabled()) {
        setIsInvalidString(QString());
        return false;
    }
    setIsInvalidString(QStringLiteral("Slave machine is not enabled"));
    return true;
}

int Snack::itemNumberOffset() const
{
    // Any number other than the second machine gets 100. Added to 12, the offset gives 112 for the
    // first machine and 212 for the second.
    return m_slaveMachineNumber == MultiMachines::BaseSlaveMachine::SecondSlaveMachine ? 200 : 100;
}

QStringList Snack::slaveMachinesModel() const
{
    Machine *machine = currentMachine();
    // The manager is only tested for presence, since the names come from a static function. The
    // first machine is entry 0 and the second is entry 1, so the order matters to code that uses
    // the position.
    if (!machine || !machine->slaveMachinesManager())
        return {};
    using Manager = MultiMachines::SlaveMachinesManager;
    return { Manager::slaveMachinesNumberToString(MultiMachines::BaseSlaveMachine::FirstSlaveMachine),
        Manager::slaveMachinesNumberToString(MultiMachines::BaseSlaveMachine::SecondSlaveMachine) };
}

bool Snack::setProductLine(int productLine)
{
    if (m_productLine == productLine)
        return false;
    m_productLine = productLine;
    emit productLineChanged();
    emit dataChanged(ProductLineRole);
    return true;
}

bool Snack::setErogationTime(int erogationTime)
{
    if (m_erogationTime == erogationTime)
        return false;
    m_erogationTime = erogationTime;
    emit erogationTimeChanged();
    // None of the roles handled in data stands for this time, so 0 is passed in place of a role.
    emit dataChanged(0);
    return true;
}

bool Snack::setIngredientsListString(QString const &text)
{
    if (m_ingredientsListString == text)
        return false;
    // data has no role for this text, so its own signal is enough and no dataChanged follows; the
    // allergenics text works the same way.
    m_ingredientsListString = text;
    emit ingredientsListStringChanged();
    return true;
}

bool Snack::setAllergenicsListString(QString const &text)
{
    if (m_allergenicsListString == text)
        return false;
    m_allergenicsListString = text;
    emit allergenicsListStringChanged();
    return true;
}

bool Snack::setBarCode(QString const &barCode)
{
    if (m_barCode == barCode)
        return false;
    m_barCode = barCode;
    emit barCodeChanged(m_barCode);
    emit dataChanged(BarCodeRole);
    return true;
}

bool Snack::setPlanogramId(int planogramId)
{
    if (m_planogramId == planogramId)
        return false;
    // Stored before the signals because translatedName reads it: a listener that asks for the name
    // on nameChanged must already get the new position, although the name itself is the same.
    m_planogramId = planogramId;
    emit planogramIdChanged(m_planogramId);
    emit dataChanged(PlanogramIdRole);
    // The translated name shows the position.
    emit nameChanged(name());
    return true;
}

bool Snack::setNutritionalImage(QUrl const &url) { return m_nutritionalImage.setUrl(url); }

void Snack::setDefaultId(int defaultId)
{
    if (m_defaultId == defaultId)
        return;
    m_defaultId = defaultId;
    emit defaultIdChanged(m_defaultId);
}

bool Snack::setCode(QString const &code)
{
    if (m_code == code)
        return false;
    m_code = code;
    emit codeChanged(m_code);
    emit dataChanged(CodeRole);
    return true;
}

bool Snack::setLabel(QString const &label)
{
    if (m_label == label)
        return false;
    m_label = label;
    emit labelChanged(m_label);
    emit dataChanged(LabelETLRole);
    return true;
}

bool Snack::setSlaveMachineNumber(MultiMachines::BaseSlaveMachine::SlaveMachinesNumber number)
{
    if (m_slaveMachineNumber == number)
        return false;
    m_slaveMachineNumber = number;
    // Done before the signals, so a listener that asks about possible failures gets the answer for
    // the new machine.
    updatePossibleFailures();
    emit slaveMachineNumberChanged(m_slaveMachineNumber);
    emit dataChanged(SlaveMachineNumberRole);
    return true;
}

QQmlListProperty<NutritionalInformation> Snack::nutritionalInformations()
{
    // Passes the address of the member, so the list property refers to this snack's own list and
    // must not outlive the snack.
    return nutritionlist::view(this, &m_nutritionalInformations);
}

void Snack::addNutritionalInformation(NutritionalInformation *information)
{
    if (!information)
        return;
    // The snack becomes the QObject parent and so deletes the entry with itself; the caller must
    // not delete it or keep it on the stack.
    information->setParent(this);
    m_nutritionalInformations.append(information);
    emit nutritionalInformationsChanged();
}

void Snack::copyNutritionalInformation(QList<NutritionalInformation *> const &informations)
{
    nutritionlist::appendCopies(m_nutritionalInformations, informations, this);
}

void Snack::clearNutritionalInformation()
{
    // The signal follows even if the list was already empty.
    nutritionlist::release(m_nutritionalInformations);
    emit nutritionalInformationsChanged();
}

QUrl Snack::nutritionalImageFromDatabaseUrl() const { return m_nutritionalImage.urlFromDatabaseProvider(dbId()); }

bool Snack::planogramIdFromLeftToRight(Snack const *first, Snack const *second)
{
    // A strict comparison, as std::sort requires: equal positions give false both ways. Both
    // pointers must be non-null.
    return first->planogramId() < second->planogramId();
}

bool Snack::copy(Snack const *other)
{
    if (!other)
        return false;
    // The base part goes first and can refuse; in that case no field of the snack itself has been
    // touched.
    if (!Product::copy(other))
        return false;
    // The setters announce just the fields that differ. Their results are ignored, because false
    // merely means that a value was equal, so copying an identical snack still returns true.
    setCode(other->m_code);
    setLabel(other->m_label);
    setBarCode(other->m_barCode);
    setProductLine(other->m_productLine);
    setErogationTime(other->erogationTime());
    setPlanogramId(other->m_planogramId);
    setIngredientsListString(other->m_ingredientsListString);
    setAllergenicsListString(other->m_allergenicsListString);
    copyNutritionalInformation(other->m_nutritionalInformations);
    setNutritionalImage(other->nutritionalImage());
    setSlaveMachineNumber(other->m_slaveMachineNumber);
    return true;
}

void Snack::clear()
{
    setProductLine(-1);
    setErogationTime(10);
    setPlanogramId(0);
    setDefaultId(0);
    m_barCode.clear();
    m_code.clear();
    m_label.clear();
    m_ingredientsListString.clear();
    m_allergenicsListString.clear();
    clearNutritionalInformation();
    setNutritionalImage(QUrl());
    setSlaveMachineNumber(MultiMachines::BaseSlaveMachine::FirstSlaveMachine);
    // Set directly because the setter above returns early when the snack already belongs to the
    // first machine, and would then not rebuild the list.
    m_possibleFailures = { FailureCommonList::FailureSlaveMachineCommunicationFailed };
}
