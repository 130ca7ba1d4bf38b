#include "product/Category.h"

#include "JsonText.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "datamodels/ListModel.h"
#include "machine/Machine.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/ProductAccessor.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "userselection/UserSelectionManager.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <limits>

namespace {

char const *const KeyCategories = "categories";
char const *const KeyColumns = "columns";
char const *const KeyEnabled = "enabled";
char const *const KeyRows = "rows";
char const *const KeyBeverages = "beverages";
char const *const KeyDisplayed = "displayed";
char const *const KeyId = "id";
char const *const KeyType = "type";

ProductAccessor *currentProductAccessor()
{
    Configuration *configuration = gCoreEnv ? gCoreEnv->configuration() : nullptr;
    return configuration ? configuration->productAccessor() : nullptr;
}

QString translateKind(char const *word) { return QCoreApplication::translate("Category", word, "$User:Category"); }

} // namespace

Category::Category(QObject *parent)
    : DatabaseObject(parent)
    , m_image(DatabaseImageProviderModel::categoryImageProviderModel(), this)
    , m_logo(DatabaseImageProviderModel::categoryLogoProviderModel(), this)
    , m_pDisplayedProductsModel(new ListModel(new Product(), new Snack(), new CoffeeToGoProduct(), this))
{
    m_pDisplayedProductsModel->ownsItems = false;
    connectPageCount();
    updatePagesCount();
}

Category::Category(QJsonObject const &json, QObject *parent)
    : DatabaseObject(parent)
    , m_image(DatabaseImageProviderModel::categoryImageProviderModel(), this)
    , m_logo(DatabaseImageProviderModel::categoryLogoProviderModel(), this)
    , m_pDisplayedProductsModel(new ListModel(new Product(), new Snack(), new CoffeeToGoProduct(), this))
{
    m_pDisplayedProductsModel->ownsItems = false;
    setDbId(json.value(QLatin1String(KeyId)).toInt(0));
    setFromJson(json);
    connectPageCount();
    updatePagesCount();
}

void Category::connectPageCount()
{
    connect(this, &Category::rowsChanged, this, &Category::updatePagesCount);
    connect(this, &Category::columnsChanged, this, &Category::updatePagesCount);
    connect(this, &Category::productsIdChanged, this, &Category::updatePagesCount);
}

QString Category::translatedName() const
{
    QByteArray const source = m_title.toLocal8Bit();
    return QCoreApplication::translate("Category", source.constData(), "$User:Category");
}

QString Category::translatedDescription() const
{
    QByteArray const source = m_description.toUtf8();
    return QCoreApplication::translate("Category", source.constData(), "$User:CategoryDescription");
}

QString Category::categoryTypeString() const
{
    int const count = m_productsId.size();
    QString const countText = QString::number(count) + QLatin1Char(' ')
        + QCoreApplication::translate("Category", count > 1 ? "products" : "product");
    auto withCount = [&countText](char const *word) { return countText + QStringLiteral(" - ") + translateKind(word); };
    switch (m_categoryType) {
    case AnyType:
        return withCount("any");
    case BeverageType:
        return withCount("beverage");
    case ColdProductType:
        return withCount("cold product");
    case FilterType:
        return translateKind("filter");
    case RootType:
        return translateKind("root");
    case PromotionType:
        return translateKind("promotion");
    case CoffeeToGoType:
        return withCount("coffee to go");
    case DirectSelection:
        return withCount("direct selection");
    case BestSeller:
        return withCount("best seller");
    default:
        return QString();
    }
}

QUrl Category::iconSelectedSource() const
{
    QString const path = m_iconSource.path(QUrl::FullyDecoded);
    if (path.isEmpty())
        return QUrl();
    QFileInfo const file(path);
    QString const selected = file.absolutePath() + QLatin1Char('/') + file.baseName() + QStringLiteral("_selected")
        + QLatin1Char('.') + file.suffix();
    return QUrl(selected, QUrl::TolerantMode);
}

int Category::productsLimit() const { return m_categoryType == BestSeller ? m_rows * m_columns : -1; }

void Category::setTitle(QString const &title)
{
    if (m_title == title)
        return;
    m_title = title;
    emit titleChanged(m_title);
    setStatus(Modified);
}

void Category::setDescription(QString const &description)
{
    if (m_description == description)
        return;
    m_description = description;
    emit descriptionChanged(m_description);
    setStatus(Modified);
}

void Category::setIconSource(QUrl const &url)
{
    if (m_iconSource == url)
        return;
    m_iconSource = url;
    emit iconSourceChanged(m_iconSource);
    setStatus(Modified);
}

void Category::setImageSource(QUrl const &url, bool force)
{
    if (m_image.url() == url && !force)
        return;
    m_image.setUrl(url);
    emit imageSourceChanged(m_image.url());
    setStatus(Modified);
}

void Category::setImageSource(QUrl const &url) { setImageSource(url, false); }

void Category::setLogoSource(QUrl const &url)
{
    if (!m_logo.setUrl(url))
        return;
    emit logoSourceChanged();
    setStatus(Modified);
}

void Category::setIsDefault(bool isDefault)
{
    if (m_isDefault == isDefault)
        return;
    m_isDefault = isDefault;
    emit isDefaultChanged(m_isDefault);
}

void Category::setIsDisplayed(bool isDisplayed)
{
    if (m_isDisplayed == isDisplayed)
        return;
    m_isDisplayed = isDisplayed;
    emit isDisplayedChanged(m_isDisplayed);
}

void Category::setPageCount(int pageCount)
{
    if (m_pageCount == pageCount)
        return;
    m_pageCount = pageCount;
    emit pageCountChanged(m_pageCount);
}

void Category::setRows(int rows)
{
    if (m_rows == rows)
        return;
    m_rows = rows;
    emit rowsChanged(m_rows);
    setStatus(Modified);
}

void Category::setColumns(int columns)
{
    if (m_columns == columns)
        return;
    m_columns = columns;
    emit columnsChanged(m_columns);
    setStatus(Modified);
}

void Category::setCategoryType(int categoryType)
{
    if (m_categoryType == categoryType)
        return;
    m_categoryType = categoryType;
    setStatus(Modified);
    emit categoryTypeChanged(m_categoryType);
}

void Category::setBannerType(core::banner::BannerManager::Configuration bannerType)
{
    if (m_bannerType == bannerType)
        return;
    m_bannerType = bannerType;
    emit bannerTypeChanged();
    setStatus(Modified);
}

void Category::setBannerRedirectCategoryId(int id)
{
    if (m_bannerRedirectCategoryId == id)
        return;
    m_bannerRedirectCategoryId = id;
    emit bannerRedirectCategoryIdChanged();
}

void Category::addProductId(int id)
{
    m_productsId.append(id);
    emit productsIdChanged();
}

void Category::clearId(int id)
{
    if (m_productsId.removeAll(id) > 0)
        emit productsIdChanged();
}

void Category::clearIds()
{
    m_productsId.clear();
    emit productsIdChanged();
}

void Category::updatePagesCount()
{
    // A grid read from an imported document may be empty, negative or too large to count pages on.
    qint64 const cells = qint64(m_rows) * qint64(m_columns);
    int pages = 1;
    if (m_rows <= 0 || m_columns <= 0 || cells > std::numeric_limits<int>::max()) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << Q_FUNC_INFO << ": Number of columns and/or rows is null";
    } else {
        pages = int((m_productsId.size() + cells - 1) / cells);
    }
    setPageCount(pages);
}

void Category::setDisplayedProducts(QList<Product *> products)
{
    LogFormatter(LogLevel::Debug).log(Log::Product) << Q_FUNC_INFO;
    // One connection however often the category is filled, so that a selection runs once.
    UserSelectionManager *selection = gCoreEnv ? gCoreEnv->userSelectionManager() : nullptr;
    if (selection) {
        connect(m_pDisplayedProductsModel, &ListModel::selectedItemChanged, selection,
            &UserSelectionManager::onSelectionChanged, Qt::UniqueConnection);
    }

    for (QPointer<Product> const &placeholder : qAsConst(m_placeholders)) {
        if (placeholder)
            placeholder->deleteLater();
    }
    m_placeholders.clear();
    m_pDisplayedProductsModel->clear();

    QList<AbstractListItem *> rows;
    for (int id : qAsConst(m_productsId)) {
        Product *product = nullptr;
        for (Product *candidate : qAsConst(products)) {
            if (candidate && candidate->dbId() == id) {
                product = candidate;
                break;
            }
        }
        if (!product) {
            product = new Product(this);
            m_placeholders.append(product);
        }
        product->setIsDisplayed(true);
        rows.append(product);
        connect(product, &Product::isAvailableChanged, this, &Category::isAvailableChanged, Qt::UniqueConnection);
        if (product->productType() == Product::BeverageType)
            static_cast<Beverage *>(product)->resetRecipeCustomizations();
    }
    m_pDisplayedProductsModel->appendRows(rows);
    emit isAvailableChanged();
}

QList<Product *> Category::displayedProducts() const
{
    QList<Product *> products;
    for (int row = 0; row < m_pDisplayedProductsModel->rowCount(); ++row) {
        if (auto *product = qobject_cast<Product *>(m_pDisplayedProductsModel->at(row)))
            products.append(product);
    }
    return products;
}

bool Category::isAvailable() const
{
    for (Product const *product : displayedProducts()) {
        if (product->isAvailable())
            return true;
    }
    return false;
}

bool Category::isBeverageAvailable() const
{
    for (Product const *product : displayedProducts()) {
        if (product->isAvailable() && product->productType() == Product::BeverageType)
            return true;
    }
    return false;
}

bool Category::isPromotionAvailableForSelectedProductType(Product::ProductType type) const
{
    for (Product *product : displayedProducts()) {
        if (!product->isAvailable() || product->productType() != Product::PromotionType)
            continue;
        auto *promotion = qobject_cast<Promotion *>(product);
        if (promotion && promotion->containsSelectedProductType(type))
            return true;
    }
    return false;
}

void Category::appendFailure(QString const &text)
{
    if (!m_productsFailures.contains(text))
        m_productsFailures.append(text);
}

void Category::fillUnavailableProductsFailures()
{
    m_productsFailures.clear();
    for (Product *product : displayedProducts()) {
        QString const text = product->isInvalidString();
        if (m_productsFailures.contains(text))
            continue;
        m_productsFailures.append(text);
        if (auto *promotion = qobject_cast<Promotion *>(product))
            fillPromotionFailures(promotion);
    }
    if (m_pDisplayedProductsModel->rowCount() == 0)
        m_productsFailures.append(QStringLiteral("Categorie is empty"));
    fillProductFailuresWithActiveFailures();
    m_productsFailures.append(m_activeFailureTexts);
    emit productsFailuresChanged(m_productsFailures);
}

void Category::fillPromotionFailures(Promotion *promotion)
{
    ProductAccessor *accessor = currentProductAccessor();
    if (!promotion || !accessor)
        return;
    for (int id : promotion->menuIds(true)) {
        if (Product *product = accessor->productById(id))
            appendFailure(product->isInvalidString());
    }
}

void Category::fillProductFailuresWithActiveFailures()
{
    m_activeFailureTexts.clear();
    Machine *machine = gCoreEnv ? gCoreEnv->machine() : nullptr;
    ProductAccessor *accessor = currentProductAccessor();
    if (!machine || !accessor)
        return;
    auto addName = [this](Failure const *failure) {
        QString const name = failure->translatedName();
        if (!m_activeFailureTexts.contains(name))
            m_activeFailureTexts.append(name);
    };
    QList<Product *> const products = displayedProducts();
    for (FailureCommonList::FailureID id : machine->activeFailures()) {
        Failure const *failure = machine->failure(id);
        if (!failure)
            continue;
        for (Product *product : products) {
            if (product->productType() == Product::AnyType)
                continue;
            if (auto *promotion = qobject_cast<Promotion *>(product)) {
                for (int subId : promotion->menuIds(true)) {
                    Product *sub = accessor->beverageById(subId);
                    if (!sub)
                        sub = accessor->snackById(subId);
                    if (!sub)
                        sub = accessor->coffeeToGoById(subId);
                    if (sub && sub->possibleFailuresContainsThisId(failure->id()))
                        addName(failure);
                }
            } else if (product->possibleFailuresContainsThisId(failure->id())) {
                addName(failure);
            }
        }
    }
}

QJsonObject Category::json() const
{
    QJsonArray products;
    for (int id : m_productsId)
        products.append(QJsonObject { { QLatin1String(KeyId), id } });
    return QJsonObject { { QLatin1String(KeyBeverages), products }, { QLatin1String(KeyColumns), m_columns },
        { QLatin1String(KeyDisplayed), m_isDisplayed }, { QLatin1String(KeyId), dbId() },
        { QLatin1String(KeyRows), m_rows }, { QLatin1String(KeyType), m_categoryType } };
}

void Category::setFromJson(QJsonObject const &json)
{
    setRows(json.value(QLatin1String(KeyRows)).toInt(0));
    setColumns(json.value(QLatin1String(KeyColumns)).toInt(0));
    setCategoryType(json.value(QLatin1String(KeyType)).toInt(0));
    setIsDisplayed(json.value(QLatin1String(KeyDisplayed)).toBool(false));
    m_productsId.clear();
    for (QJsonValue const &entry : json.value(QLatin1String(KeyBeverages)).toArray())
        m_productsId.append(entry.toObject().value(QLatin1String(KeyId)).toInt(0));
    emit productsIdChanged();
}

QString Category::dbJson(QList<Category *> const &categories, int rows, int columns, bool enabled)
{
    QJsonArray array;
    for (Category const *category : categories) {
        if (category)
            array.append(category->json());
    }
    QJsonObject const document { { QLatin1String(KeyCategories), array }, { QLatin1String(KeyColumns), columns },
        { QLatin1String(KeyEnabled), enabled }, { QLatin1String(KeyRows), rows } };
    return QString::fromUtf8(QJsonDocument(document).toJson(QJsonDocument::Compact));
}

QList<Category *> Category::fromDbJson(QString const &text, QObject *parent, int *rows, int *columns, bool *enabled)
{
    QJsonObject const document = JsonText::parse(text.toUtf8()).object();
    if (rows)
        *rows = document.value(QLatin1String(KeyRows)).toInt(1);
    if (columns)
        *columns = document.value(QLatin1String(KeyColumns)).toInt(4);
    if (enabled)
        *enabled = document.value(QLatin1String(KeyEnabled)).toBool(false);

    QList<Category *> categories;
    bool hasDefault = false;
    for (QJsonValue const &entry : document.value(QLatin1String(KeyCategories)).toArray()) {
        auto *category = new Category(entry.toObject(), parent);
        if (category->dbId() < 0) {
            category->setIsDefault(true);
            hasDefault = true;
        }
        categories.append(category);
    }
    if (!hasDefault) {
        auto *category = new Category(parent);
        category->setIsDefault(true);
        category->setDbId(-1);
        categories.append(category);
    }
    return categories;
}

void Category::copy(Category const *other)
{
    if (!other)
        return;
    setTitle(other->m_title);
    setDescription(other->m_description);
    setIconSource(other->m_iconSource);
    m_imageHash = other->m_imageHash;
    setCategoryType(other->m_categoryType);
    setColumns(other->m_columns);
    setRows(other->m_rows);
    setBannerType(other->m_bannerType);
    setBannerRedirectCategoryId(other->m_bannerRedirectCategoryId);
    setStatus(NotModified);
}

bool Category::operator==(Category const &other) const
{
    if (dbId() != other.dbId() || m_rows != other.m_rows || m_columns != other.m_columns
        || m_isDisplayed != other.m_isDisplayed)
        return false;
    // The lists are walked as if sorted, in their stored order.
    auto mine = m_productsId.cbegin();
    auto theirs = other.m_productsId.cbegin();
    while (mine != m_productsId.cend() && theirs != other.m_productsId.cend()) {
        if (*mine < *theirs)
            return false;
        if (*theirs < *mine) {
            ++theirs;
        } else {
            ++mine;
            ++theirs;
        }
    }
    return mine == m_productsId.cend();
}
