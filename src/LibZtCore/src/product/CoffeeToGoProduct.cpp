#include "product/CoffeeToGoProduct.h"

#include "LogFormatter.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"

#include <QCoreApplication>

#include <tuple>

QList<int> const CoffeeToGoProduct::NutritionalId { 1, 2, 3, 6, 7 };
QUrl const CoffeeToGoProduct::DefaultImage(
    QStringLiteral("qrc:/com/zt/beverageseditor/gfx/new_snack_food_product_default_image.png"));

CoffeeToGoProduct::CoffeeToGoProduct(
    QString const &name, QUrl const &image, QUrl const &dispensingImage, QObject *parent)
    : Product(name, image, dispensingImage, parent)
    , m_nutritionalImage(DatabaseImageProviderModel::nutritionalImageProviderModel(), this)
{
    init();
}

CoffeeToGoProduct::CoffeeToGoProduct(QObject *parent)
    : CoffeeToGoProduct(QString(), QUrl(), QUrl(), parent)
{
}

CoffeeToGoProduct::CoffeeToGoProduct(CoffeeToGoProduct const *other, QObject *parent)
    : CoffeeToGoProduct(parent)
{
    std::ignore = copy(other); // a null source leaves the object as constructed
}

CoffeeToGoProduct::~CoffeeToGoProduct() { nutritionlist::release(m_nutritionalInformations); }

void CoffeeToGoProduct::init()
{
    setImage(DefaultImage);
    setDispensingImage(DefaultImage);
    m_lidType = NoLid;
    m_erogationTime = 10;
    m_planogramId = -1;
    m_isLid = false;
    m_barCode = QStringLiteral("0000000000000");
    m_settlingTime = 25;
    m_defaultId = -1;
    connect(this, &ProductListItem::nameChanged, this, &CoffeeToGoProduct::nameChanged);
    connect(&m_nutritionalImage, &DatabaseImage::imageChanged, this, [this] {
        emit nutritionalImageChanged(m_nutritionalImage.url());
        emit dataChanged(NutritionalImageRole);
    });
    if (gCoreEnv) {
        connect(gCoreEnv->translator(), &Translator::languageChanged, this, [this] { emit nameChanged(name()); });
    }
}

QVariant CoffeeToGoProduct::data(int role) const
{
    switch (role) {
    case PlanogramIdRole:
        return m_planogramId;
    case CodeRole:
        return m_code;
    case BarCodeRole:
        return m_barCode;
    case NutritionalImageRole:
        return m_nutritionalImage.url();
    case IsLidRole:
        return m_isLid;
    case SettlingTime:
        return m_settlingTime;
    default:
        return Product::data(role);
    }
}

bool CoffeeToGoProduct::setData(QVariant const &value, int role)
{
    switch (role) {
    case PlanogramIdRole:
        return setPlanogramId(value.toInt());
    case CodeRole:
        return setCode(value.toString());
    case BarCodeRole:
        return setBarCode(value.toString());
    case NutritionalImageRole:
        return setNutritionalImage(value.toUrl());
    case IsLidRole:
        return setIsLid(value.toBool());
    case SettlingTime:
        return setSettlingTime(value.toInt());
    default:
        return Product::setData(value, role);
    }
}

QHash<int, QByteArray> CoffeeToGoProduct::roleNames() const
{
    QHash<int, QByteArray> names = Product::roleNames();
    names.insert(PlanogramIdRole, "planogramId");
    names.insert(CodeRole, "code");
    names.insert(BarCodeRole, "barCode");
    names.insert(NutritionalImageRole, "nutritionalImage");
    names.insert(IsLidRole, "isLid");
    names.insert(SettlingTime, "settlingTime");
    return names;
}

QString CoffeeToGoProduct::translatedName() const
{
    QString const translated = QCoreApplication::translate(
        "CoffeeToGoProduct", name().toLocal8Bit().constData(), translationRule().toLocal8Bit().constData(), -1);
    if (m_isLid)
        return QStringLiteral("%1").arg(translated);
    return QStringLiteral("%1 (%2)").arg(translated).arg(m_planogramId + planogramToSpiralsOffset());
}

QList<FailureCommonList::FailureID> CoffeeToGoProduct::possibleFailures() const
{
    QList<FailureCommonList::FailureID> failures { FailureCommonList::FailureCoffeeToGoCommunicationFailed,
        FailureCommonList::FailureCoffeeToGoDoor, FailureCommonList::FailureCoffeeToGoInit,
        FailureCommonList::FailureCoffeeToGoTrapDoor };
    if (m_isLid)
        failures.append(FailureCommonList::FailureCoffeeToGoLidDispenser);
    return failures;
}

bool CoffeeToGoProduct::possibleFailuresContainsThisId(FailureCommonList::FailureID id) const
{
    bool const contains = possibleFailures().contains(id);
    LogFormatter(LogLevel::Debug).log(Log::Failure)
        << Q_FUNC_INFO << "CoffeeToGoProduct id:" << dbId() << "CoffeeToGoProduct name:" << name()
        << "failure id:" << id << " return:" << (contains ? "true" : "false");
    return contains;
}

bool CoffeeToGoProduct::copy(CoffeeToGoProduct const *other)
{
    if (!other)
        return false;
    if (!Product::copy(other))
        return false;
    setCode(other->m_code);
    setBarCode(other->m_barCode);
    setErogationTime(other->erogationTime());
    setPlanogramId(other->m_planogramId);
    setIsLid(other->m_isLid);
    setIngredientsListString(other->m_ingredientsListString);
    setAllergenicsListString(other->m_allergenicsListString);
    copyNutritionalInformation(other->m_nutritionalInformations);
    setNutritionalImage(other->m_nutritionalImage.url());
    setSettlingTime(other->m_settlingTime);
    return true;
}

void CoffeeToGoProduct::clear()
{
    setErogationTime(10);
    setPlanogramId(0);
    setIsLid(false);
    setDefaultId(0);
    m_barCode.clear();
    m_code.clear();
    m_ingredientsListString.clear();
    m_allergenicsListString.clear();
    clearNutritionalInformation();
    setNutritionalImage(QUrl());
    setSettlingTime(0);
}

bool CoffeeToGoProduct::findInvalidString()
{
    Machine const *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    if ((machine && machine->isCoffeeToGoMachineEnabled()) || isAvailable()) {
        setIsInvalidString(QString());
        return false;
    }
    setIsInvalidString(QStringLiteral("CoffeeToGo is not enabled"));
    return true;
}

void CoffeeToGoProduct::setLidType(LidType type)
{
    if (m_lidType == type)
        return;
    m_lidType = type;
    emit lidTypeChanged();
}

void CoffeeToGoProduct::setDefaultId(int id)
{
    if (m_defaultId == id)
        return;
    m_defaultId = id;
    emit defaultIdChanged(id);
}

QQmlListProperty<NutritionalInformation> CoffeeToGoProduct::nutritionalInformations()
{
    return nutritionlist::view(this, &m_nutritionalInformations);
}

void CoffeeToGoProduct::addNutritionalInformation(NutritionalInformation *information)
{
    if (!information)
        return;
    information->setParent(this);
    m_nutritionalInformations.append(information);
    emit nutritionalInformationsChanged();
}

void CoffeeToGoProduct::copyNutritionalInformation(QList<NutritionalInformation *> const &informations)
{
    nutritionlist::appendCopies(m_nutritionalInformations, informations, this);
}

void CoffeeToGoProduct::clearNutritionalInformation()
{
    nutritionlist::release(m_nutritionalInformations);
    emit nutritionalInformationsChanged();
}

bool CoffeeToGoProduct::planogramIdFromLeftToRight(CoffeeToGoProduct const *first, CoffeeToGoProduct const *second)
{
    return first->m_planogramId < second->m_planogramId;
}

bool CoffeeToGoProduct::setErogationTime(int time)
{
    if (m_erogationTime == time)
        return false;
    m_erogationTime = time;
    emit erogationTimeChanged();
    emit dataChanged(DbIdRole);
    return true;
}

bool CoffeeToGoProduct::setIngredientsListString(QString const &text)
{
    if (m_ingredientsListString == text)
        return false;
    m_ingredientsListString = text;
    emit ingredientsListStringChanged();
    return true;
}

bool CoffeeToGoProduct::setAllergenicsListString(QString const &text)
{
    if (m_allergenicsListString == text)
        return false;
    m_allergenicsListString = text;
    emit allergenicsListStringChanged();
    return true;
}

bool CoffeeToGoProduct::setBarCode(QString const &barCode)
{
    if (m_barCode == barCode)
        return false;
    m_barCode = barCode;
    emit barCodeChanged(barCode);
    emit dataChanged(BarCodeRole);
    return true;
}

bool CoffeeToGoProduct::setPlanogramId(int id)
{
    if (m_planogramId == id)
        return false;
    m_planogramId = id;
    emit planogramIdChanged(id);
    emit dataChanged(PlanogramIdRole);
    // The translated name shows the position.
    emit nameChanged(name());
    return true;
}

bool CoffeeToGoProduct::setNutritionalImage(QUrl const &url) { return m_nutritionalImage.setUrl(url); }

bool CoffeeToGoProduct::setCode(QString const &code)
{
    if (m_code == code)
        return false;
    m_code = code;
    emit codeChanged(code);
    emit dataChanged(CodeRole);
    return true;
}

bool CoffeeToGoProduct::setIsLid(bool lid)
{
    if (m_isLid == lid)
        return false;
    m_isLid = lid;
    emit isLidChanged(lid);
    emit dataChanged(IsLidRole);
    return true;
}

bool CoffeeToGoProduct::setSettlingTime(int time)
{
    if (m_settlingTime == time)
        return false;
    m_settlingTime = time;
    emit settlingTimeChanged(time);
    emit dataChanged(SettlingTime);
    return true;
}
