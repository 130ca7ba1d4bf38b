/*
 * Serves the loaded configuration's products to the API as values and writes edits back. Product
 * queries find or collect core products in that configuration and pass them through
 * ProductConverter, and answer with an empty result while no configuration is loaded. The two
 * setters change the loaded product first, store it through saveCoreProduct and put the remembered
 * values back if the store is refused, so that memory does not run ahead of the database. The
 * constructor also hooks up the products in use, and the slots turn their signals into API signals
 * that carry the product's id.
 */
#include "bridge/products/Products.h"

#include "Log.h"
#include "LogFormatter.h"
#include "bridge/localimagestore/LocalImageStore.h"
#include "bridge/maintenance/FailureIdConverter.h"
#include "bridge/products/LoadedConfiguration.h"
#include "bridge/products/ProductConverter.h"
#include "bridge/utils/Reports.h"
#include "bridge/utils/Utils.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationGroupDatabase.h"
#include "database/ConfigurationLoader.h"
#include "database/ImageFileSource.h"
#include "product/AbstractUpsellingItem.h"
#include "product/Beverage.h"
#include "product/CoffeeToGoProduct.h"
#include "product/Promotion.h"
#include "product/Snack.h"
#include "product/SpecialProduct.h"

#include <QUrl>

namespace bridge {
namespace products {

namespace {

using ProductMap = std::map<kio::ProductDbId, kio::products::Products::BasicProduct>;

// Shared by the three map queries; the list type is a template parameter, so a list taken from the
// configuration and one filtered here both fit. The result is ordered by id, so the list's own
// order is lost.
template <typename List> ProductMap convertProducts(List const &list)
{
    ProductMap result;
    for (Product const *product : list) {
        auto const id = utils::idFromCoreOpt<kio::ProductDbId>(product->dbId());
        // Without an API id there is no key to file the product under, so it is left out and the
        // others still convert.
        if (!id)
            continue;
        auto converted = ProductConverter::coreProductToKioBasicProduct(*product);
        // emplace does not overwrite: if two listed products carry the same id, the first one
        // stays.
        result.emplace(*id, std::move(converted));
    }
    return result;
}

} // namespace

Products::Products(QObject *parent)
    : kio::products::Products(parent)
{
    // The connection only reports later changes, so the direct call after it hooks up the products
    // already in use. With no configuration loaded, that call returns without doing anything.
    utils::connectToConfiguration(&Configuration::usedProductsChanged, this, &Products::trackUsedProductsAvailability);
    trackUsedProductsAvailability();
}

std::map<kio::ProductDbId, Products::BasicProduct> Products::products() const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    return convertProducts(configuration->products());
}

std::map<kio::ProductDbId, Products::BasicProduct> Products::productsAndSnacks() const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    QList<Product *> selected;
    for (Product *product : configuration->products()) {
        // A snack counts even when it is not displayed; the other kinds must be displayed. A
        // hidden snack is therefore in the result, a hidden beverage is not.
        if (product->isDisplayed() || product->productType() == Product::SnackType)
            selected.append(product);
    }
    return convertProducts(selected);
}

std::map<kio::ProductDbId, Products::BasicProduct> Products::usedProducts() const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return {};
    return convertProducts(configuration->usedProducts());
}

// Returns the configuration's own object, not a copy: what a caller sets on it changes the loaded
// configuration at once. Callers must expect null, both for an unknown id and while no
// configuration is loaded.
Product *Products::coreProductByDbId(kio::ProductDbId id) const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return nullptr;
    return configuration->product(static_cast<int>(id.get()));
}

nonstd::optional_lite::optional<Products::BasicProduct> Products::basics(kio::ProductDbId id) const
{
    Product const *const product = coreProductByDbId(id);
    if (!product)
        return nonstd::nullopt;
    return ProductConverter::coreProductToKioBasicProduct(*product);
}

bool Products::isProductDisplayed(kio::ProductDbId id) const
{
    Product const *const product = coreProductByDbId(id);
    return product && product->isDisplayed();
}

// Inside this class SpecialProduct is the API's value, while ::SpecialProduct is the core class.
nonstd::optional_lite::optional<Products::SpecialProduct> Products::specials(kio::ProductDbId id) const
{
    // qobject_cast passes null through, so an unknown id and a product of another class end in the
    // same check. The type is tested as well, because the class alone does not settle the
    // product's kind.
    auto const *const special = qobject_cast<::SpecialProduct const *>(coreProductByDbId(id));
    if (!special || special->productType() != Product::SpecialType)
        return nonstd::nullopt;
    SpecialProduct result;
    result.basics = ProductConverter::coreProductToKioBasicProduct(*special);
    // The API field has eight bits, so only cup units from 0 to 255 keep their value.
    result.cupTurret = static_cast<std::uint8_t>(special->cupUnit());
    return result;
}

// Works in three stages: remember the old values and set the new ones, store the name's
// translations, then store the product and its playlist. A refusal in either of the last two
// stages puts all five fields back, so a field added here needs its previous value remembered and
// restored in both places.
void Products::setBasics(kio::ProductDbId id, BasicProduct const &value)
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    Product *const product = coreProductByDbId(id);
    if (!product) {
        LogFormatter(LogLevel::Warning).log(Log::Product) << Q_FUNC_INFO << "Product not found in configuration";
        return;
    }
    // Put back when the name's translations or the product's store are refused.
    QString const previousName = product->name();
    int const previousAttributes = product->productAttributeRole();
    // Only the pointer is remembered: restoring it puts back which playlist the product uses, not
    // what that playlist contains.
    VideoPlaylist *const previousPlaylist = product->playlist();
    std::optional<QString> const previousUuid = product->uuid();
    int const previousItemNumber = product->itemNumber();
    product->setName(value.name);
    product->setProductAttributeRole(ProductConverter::kioAttributesToCoreAttributes(value.attributes));
    product->setVideoPlaylist(configuration->playlistForId(utils::idToCoreOpt(value.playlist)));
    // An absent identifier clears the product's own, whereas an absent item number further down
    // leaves the old number standing. An identifier equal to the present one is not set again.
    if (value.uuid) {
        if (!product->uuid() || *product->uuid() != *value.uuid)
            product->setUuid(*value.uuid);
    } else {
        product->setUuid(std::nullopt);
    }
    if (value.itemNumber)
        product->setItemNumber(*value.itemNumber);
    // A kind of product without a string type has no translations to store and goes straight on to
    // the save.
    auto const stringType = ProductConverter::stringTypeForProductType(product->productType());
    if (stringType && !utils::updateTranslations(value.name, *stringType, value.translations)) {
        product->setName(previousName);
        product->setProductAttributeRole(previousAttributes);
        product->setVideoPlaylist(previousPlaylist);
        product->setUuid(previousUuid);
        product->setItemNumber(previousItemNumber);
        LogFormatter(LogLevel::Error).log(Log::Product)
            << Q_FUNC_INFO << ": The name's translations were not stored, the product is left as it was";
        return;
    }
    // Read back from the product, so this is the newly assigned playlist and not the previous one.
    VideoPlaylist *const playlist = product->playlist();
    // The playlist is a separate record with its own save, added only when the product has one.
    // Both saves go to storeOrRestore together, so that one refusal restores the product.
    std::vector<std::function<bool()>> saves { [product] { return saveCoreProduct(product); } };
    if (playlist)
        saves.push_back([configuration, playlist] { return configuration->savePlaylist(playlist); });
    // The name's translations stay stored: they only translate a text, used or not.
    utils::storeOrRestore(Q_FUNC_INFO, ": The product was not stored, it is left as it was", saves, [&] {
        product->setName(previousName);
        product->setProductAttributeRole(previousAttributes);
        product->setVideoPlaylist(previousPlaylist);
        product->setUuid(previousUuid);
        product->setItemNumber(previousItemNumber);
    });
}

std::vector<kio::maintenance::FailureId> Products::activeFailures(kio::ProductDbId id) const
{
    Product const *const product = coreProductByDbId(id);
    if (!product)
        return {};
    std::vector<kio::maintenance::FailureId> result;
    // A failure without an API counterpart makes the converter throw, so the caller gets either
    // the full list or an exception, not a shortened list.
    for (FailureCommonList::FailureID const failure : product->activeFailures())
        result.push_back(maintenance::FailureIdConverter::toExternalOrThrow(failure));
    return result;
}

std::vector<kio::ProductDbId> Products::touchlessProducts() const
{
    warnNotImplemented(Q_FUNC_INFO);
    return {};
}

bool Products::customizationAvailable(kio::ProductDbId id) const
{
    Product const *const product = coreProductByDbId(id);
    return product && product->customizationAvailable();
}

QByteArray Products::getImageBase64(kio::ProductDbId id) const
{
    Configuration *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return QByteArray();
    // The id goes straight to the loader without a lookup among the loaded products.
    return configuration->loader()->loadBeverageImage(QStringLiteral("source"), static_cast<int>(id.get()));
}

QFileInfo Products::getImagePath(kio::ProductDbId id) const
{
    // Asks the local image store directly, so unlike getImageBase64 this needs no loaded
    // configuration.
    return QFileInfo(
        LocalImageStore::instance().getBeverageImage(QStringLiteral("source"), static_cast<int>(id.get())));
}

QFileInfo Products::getAdditionalImagePath(kio::ProductDbId id) const
{
    // The same store and id as getImagePath; only the image's key differs.
    return QFileInfo(LocalImageStore::instance().getBeverageImage(
        QStringLiteral("second_source_image"), static_cast<int>(id.get())));
}

// Unlike basics or statusInfo, an unknown id is logged as an error here and not just answered with
// an empty value.
QString Products::getImageHash(kio::ProductDbId id) const
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return QLatin1String("");
    Product const *const product = configuration->productFromDbId(static_cast<int>(id.get()));
    if (!product) {
        LogFormatter(LogLevel::Error).log(Log::Product) << "No product found with id: " << id.get();
        return QString();
    }
    return product->imageHash();
}

// Gives the product one local file for both its normal and its dispensing image, and undoes both
// if the product cannot be stored.
void Products::setImagePath(kio::ProductDbId id, QFileInfo const &file)
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    Product *const product = configuration->productFromDbId(static_cast<int>(id.get()));
    if (!product) {
        LogFormatter(LogLevel::Error).log(Log::Product) << "No product found with id: " << id.get();
        return;
    }
    QUrl const url = QUrl::fromLocalFile(file.filePath());
    QByteArray content;
    QString reason;
    // The file is read before the product is touched, so an unreadable or refused one changes
    // nothing. The bytes are not used any further here; the product only receives the file's URL.
    if (!ImageFileSource::read(url, &content, &reason)) {
        LogFormatter(LogLevel::Warning).log(Log::Product)
            << Q_FUNC_INFO << "Image file refused:" << file.filePath() << reason;
        return;
    }
    // The two images can differ beforehand, so each is remembered separately, although both get
    // the same new URL.
    QUrl const image = product->image();
    QUrl const dispensingImage = product->dispensingImage();
    product->setImage(url);
    product->setDispensingImage(url);
    utils::storeOrRestore(Q_FUNC_INFO, ": The product was not stored, it keeps its images",
        { [product] { return saveCoreProduct(product); } }, [product, image, dispensingImage] {
            product->setImage(image);
            product->setDispensingImage(dispensingImage);
        });
}

QString Products::statusInfo(kio::ProductDbId id) const
{
    Product const *const product = coreProductByDbId(id);
    return product ? product->statusInfo() : QString();
}

// Static, so other code can store a product without a Products object. The result has to be looked
// at: false covers a missing configuration, a null product, an unknown kind and a refused save
// alike, and the caller must then restore the product.
bool Products::saveCoreProduct(Product *product)
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration || !product)
        return false;
    ConfigurationLoader loader;
    loader.setDatabase(gCoreEnv->configurationGroup());
    int const configurationId = configuration->id();
    // Without the configuration's id the loader refuses products with prices.
    loader.setConfigurationId(configurationId);
    // The product's type picks the cast and the save method, so type and class have to agree: a
    // mismatch would hand the loader a null pointer. A new product type needs its own case here,
    // otherwise it ends in the default and is not stored.
    switch (product->productType()) {
    case Product::BeverageType:
        return loader.saveBeverage(qobject_cast<Beverage *>(product), configurationId);
    case Product::SnackType:
        return loader.saveSnack(qobject_cast<Snack *>(product), configurationId);
    case Product::SpecialType:
        return loader.saveSpecialProduct(qobject_cast<::SpecialProduct *>(product), configurationId);
    case Product::PromotionType:
        return loader.savePromotion(qobject_cast<Promotion *>(product), configurationId);
    case Product::CoffeeToGoType:
        return loader.saveCoffeeToGo(qobject_cast<CoffeeToGoProduct *>(product), configurationId);
    case Product::UpsellingType:
        // The one kind whose save takes no configuration id.
        return loader.saveUpselling(qobject_cast<AbstractUpsellingItem *>(product));
    default:
        LogFormatter(LogLevel::Error).log(Log::Product) << Q_FUNC_INFO << "Don't know how to save product of this type";
        break;
    }
    return false;
}

// The signal carries no id, so the product is recovered from sender(). Called directly and not
// through a signal, the slot finds no sender and emits nothing.
void Products::onProductAvailabilityChanged()
{
    if (auto const *const product = qobject_cast<Product const *>(sender()))
        emit availabilityChanged(utils::idFromCore<kio::ProductDbId>(product->dbId()));
}

// Reports the id of the product that holds the sub-product; which sub-product changed, and to
// what, is dropped, so listeners have to ask again.
void Products::onSubProductAvailabilityChanged(int subProductId, bool available)
{
    Q_UNUSED(subProductId)
    Q_UNUSED(available)
    if (auto const *const product = qobject_cast<Product const *>(sender()))
        emit subProductsAvailabilityChanged(utils::idFromCore<kio::ProductDbId>(product->dbId()));
}

void Products::trackMultipleFailures()
{
    if (auto const *const product = qobject_cast<Product const *>(sender()))
        emit multipleFailures(utils::idFromCore<kio::ProductDbId>(product->dbId()));
}

// Runs once from the constructor and again whenever the set of used products changes, so the same
// product usually passes through here several times.
void Products::trackUsedProductsAvailability()
{
    Configuration const *const configuration = loadedConfiguration(Q_FUNC_INFO);
    if (!configuration)
        return;
    for (Product *product : configuration->usedProducts()) {
        // UniqueConnection keeps a product that was already hooked up from being connected twice,
        // which would emit every API signal twice. Qt supports it for member functions but not for
        // lambdas, so these targets have to stay slots.
        connect(
            product, &Product::isAvailableChanged, this, &Products::onProductAvailabilityChanged, Qt::UniqueConnection);
        connect(product, &Product::subProductAvailabilityChanged, this, &Products::onSubProductAvailabilityChanged,
            Qt::UniqueConnection);
        connect(product, &Product::mulitipleFailures, this, &Products::trackMultipleFailures, Qt::UniqueConnection);
    }
    // Comes after the connections, so a listener that reads the products again on this signal
    // finds them already tracked.
    emit changed();
}

} // namespace products
} // namespace bridge
