/*
 * Keeps the data of one canister ingredient, exposes it by role to list models, and tracks whether
 * it differs from its stored state. Setters compare first and signal only real changes. A
 * dataChanged signal leads through onDataChanged() to setStatus(Modified), so loading code has to
 * reset the status after its last setter, as copy() does. Nutritional entries are held as pointers
 * and become children of the product when added.
 */
#include "product/CanisterProduct.h"

#include <tuple>

CanisterProduct::CanisterProduct(QObject *parent)
    : ProductListItem(parent)
    , m_image(DatabaseImageProviderModel::ingredientImageProviderModel(), this)
{
    init();
    setStatus(NotModified);
    // Connected last, so that signals sent during construction do not mark the new object as
    // Modified.
    connectSignals();
}

CanisterProduct::CanisterProduct(CanisterProduct const *source, QObject *parent)
    : ProductListItem(parent)
    , m_image(DatabaseImageProviderModel::ingredientImageProviderModel(), this)
{
    init();
    std::ignore = copy(source); // a null source leaves the object as constructed
    connectSignals();
}

CanisterProduct::~CanisterProduct() = default;

void CanisterProduct::init()
{
    setForceNewStatus(false);
    m_ingredientsListString.clear();
    m_allergenicsListString.clear();
    m_type = Canister::NoCanister;
}

void CanisterProduct::connectSignals()
{
    connect(this, &AbstractListItem::dataChanged, this, &CanisterProduct::onDataChanged);
    // An image change is passed on twice: to listeners of the image property, and as dataChanged,
    // which also marks the product as Modified.
    connect(&m_image, &DatabaseImage::imageChanged, this, [this] {
        emit imageChanged(m_image.url());
        emit dataChanged(ImageRole);
    });
}

QVariant CanisterProduct::data(int role) const
{
    switch (role) {
    case DbIdRole:
        return dbId();
    case TypeRole:
        return int(m_type);
    case ReadableTypeRole:
        return readableType();
    case NameRole:
        return name();
    case TranslatedNameRole:
        return translatedName();
    case IngredientsListStringRole:
        return m_ingredientsListString;
    case AllergenicsListStringRole:
        return m_allergenicsListString;
    default:
        return {};
    }
}

bool CanisterProduct::setData(QVariant const &value, int role)
{
    switch (role) {
    case TypeRole:
        return setType(Canister::LogicalCanisterId(value.toInt()));
    case NameRole:
        return setName(value.toString());
    case IngredientsListStringRole:
        return setIngredientsListString(value.toString());
    case AllergenicsListStringRole:
        return setAllergenicsListString(value.toString());
    // Roles without a case, such as the database id and the readable type, cannot be written
    // through the model.
    default:
        return false;
    }
}

QHash<int, QByteArray> CanisterProduct::roleNames() const
{
    return { { DbIdRole, "dbId" }, { TypeRole, "type" }, { ReadableTypeRole, "readableType" }, { NameRole, "name" },
        { TranslatedNameRole, "translatedName" }, { IngredientsListStringRole, "ingredientsListString" },
        { AllergenicsListStringRole, "allergenicsListString" } };
}

bool CanisterProduct::setType(Canister::LogicalCanisterId type)
{
    if (m_type == type)
        return false;
    m_type = type;
    emit typeChanged();
    emit dataChanged(DbIdRole);
    return true;
}

QStringList CanisterProduct::logicalIdsToType()
{
    QStringList types;
    // Relies on the ids being contiguous, so entry n describes id NoCanister + n. An id added
    // after IrishCanister appears only once this bound is moved.
    for (int id = Canister::NoCanister; id <= Canister::IrishCanister; ++id)
        types.append(Canister::LogicalIdToString(Canister::LogicalCanisterId(id)));
    return types;
}

bool CanisterProduct::setName(QString const &name)
{
    // When the base class reports no change, no dataChanged follows and the status stays as it
    // was.
    if (!ProductListItem::setName(name))
        return false;
    emit dataChanged(NameRole);
    return true;
}

bool CanisterProduct::setIngredientsListString(QString const &text)
{
    if (m_ingredientsListString == text)
        return false;
    m_ingredientsListString = text;
    emit ingredientsListStringChanged();
    return true;
}

bool CanisterProduct::setAllergenicsListString(QString const &text)
{
    if (m_allergenicsListString == text)
        return false;
    m_allergenicsListString = text;
    emit allergenicsListStringChanged();
    return true;
}

QQmlListProperty<NutritionalInformation> CanisterProduct::nutritionalInformations()
{
    return QQmlListProperty<NutritionalInformation>(this, &m_nutritionalInformations);
}

void CanisterProduct::addNutritionalInformation(NutritionalInformation *information)
{
    if (!information)
        return;
    // Parenting ties the entry's lifetime to the product, so the caller must not delete it
    // afterwards.
    information->setParent(this);
    m_nutritionalInformations.append(information);
    emit nutritionalInformationsChanged();
}

bool CanisterProduct::deleteNutrionalInformation(NutritionalInformation *information)
{
    // A count of 0 means the entry is not in this product's list; it is then left alive and no
    // signal is sent.
    if (!information || m_nutritionalInformations.removeAll(information) == 0)
        return false;
    // Deletion waits for the event loop, so code still handling this entry, such as a QML
    // delegate, can finish first.
    information->deleteLater();
    emit nutritionalInformationsChanged();
    return true;
}

void CanisterProduct::clearNutritionalInformation()
{
    nutritionlist::release(m_nutritionalInformations);
    emit nutritionalInformationsChanged();
}

void CanisterProduct::copyNutritionalInformation(QList<NutritionalInformation *> const &informations)
{
    nutritionlist::appendCopies(m_nutritionalInformations, informations, this);
    emit nutritionalInformationsChanged();
}

void CanisterProduct::setNutritionalInformationValueById(int id, int value)
{
    for (NutritionalInformation *information : qAsConst(m_nutritionalInformations)) {
        // There is no early exit: every entry with this id receives the value, and an unknown id
        // changes nothing.
        if (information->id() == id)
            information->setValue(QVariant(value));
    }
}

void CanisterProduct::setStatus(DatabaseObject::Status status)
{
    // While the forced new status applies, the requested status is dropped, so later edits cannot
    // turn a newly created product into a Modified one.
    if (applyForcedNewStatus())
        return;
    // Unlike other objects, a Modified request overrides New here.
    storeStatus(status);
}

void CanisterProduct::onDataChanged() { setStatus(Modified); }

void CanisterProduct::clear()
{
    // The database id stays as it is. Unlike copy(), nothing resets the status at the end, so
    // changes signalled on the way leave the product Modified.
    if (m_type != Canister::NoCanister)
        setType(Canister::NoCanister);
    setName(QString());
    m_image.setUrl(QUrl());
    m_ingredientsListString.clear();
    m_allergenicsListString.clear();
    clearNutritionalInformation();
}

bool CanisterProduct::copy(CanisterProduct const *source)
{
    if (!source)
        return false;
    if (m_type != source->m_type)
        setType(source->m_type);
    setName(source->name());
    m_image.setUrl(source->m_image.url());
    setIngredientsListString(source->m_ingredientsListString);
    setAllergenicsListString(source->m_allergenicsListString);
    nutritionlist::release(m_nutritionalInformations);
    copyNutritionalInformation(source->m_nutritionalInformations);
    // Must stay last: the setters above signal changes that mark a connected product as Modified.
    // The database id is not among the copied values.
    setStatus(NotModified);
    return true;
}
