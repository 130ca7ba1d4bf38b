/*
 * Implements what the sellable items have in common: name, images, availability, prices, failures
 * and sales figures. A typical setter compares, stores, emits its own signal and then dataChanged
 * for the role; init connects dataChanged to onDataChanged, which marks the object as modified.
 * Prices are looked up in the product's own list first and in the global list of the payment
 * settings second. Configuration, payment and machine are fetched from the core environment at
 * each call and may be missing, so the queries have fallback values.
 */
#include "product/Product.h"

#include "LogFormatter.h"
#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "configuration/CupDispenserSettings.h"
#include "configuration/GeneralSettings.h"
#include "configuration/PaymentSettings.h"
#include "coreenvironment/CoreEnvironment.h"
#include "machine/Machine.h"
#include "payment/Payment.h"
#include "payment/devices/CashlessDevice.h"
#include "statistics/StatisticsDatabasePlugin.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

using PaymentType = BeveragePrice::Price::PaymentType;

// These helpers return null without a core environment, so callers have a single pointer to test.
Configuration *currentConfiguration() { return gCoreEnv ? gCoreEnv->configuration() : nullptr; }
Payment *currentPayment() { return gCoreEnv ? gCoreEnv->payment() : nullptr; }
Machine *currentMachine() { return gCoreEnv ? gCoreEnv->machine() : nullptr; }

// The price time band in force; 0 without the machine hub.
int currentTimeBand()
{
    Machine *machine = currentMachine();
    return machine ? machine->paymentTimeBandTimer()->actualMode() : 0;
}

bool validUserGroup(int userGroup) { return userGroup >= 0 && userGroup <= PaymentSettings::USER_GROUP5; }
bool validPriceList(int priceList) { return priceList >= 0 && priceList <= PaymentSettings::PRICE_LIST4; }

// The cashless device that decides the price with a session open, or null.
CashlessDevice *openCashlessSession(AbstractPaymentDevice *device)
{
    if (!device || device->type() != PaymentDevice::TypeCashless)
        return nullptr;
    // The type test above must come first, because static_cast does not check the device type
    // itself.
    auto *cashless = static_cast<CashlessDevice *>(device);
    return cashless->isCashlessSessionStarted() ? cashless : nullptr;
}

// The user group and price list a reader reports for the card are outside input: values out of range fall
// back to those used without a session.
void sessionKeys(
    CashlessDevice const &device, int fallbackPriceList, bool takePriceList, int *userGroup, int *priceList)
{
    int const reportedGroup = device.userGroup();
    int const reportedList = device.priceListNumber();
    bool const groupOk = validUserGroup(reportedGroup);
    // The reported list matters only if the caller wants it; otherwise a bad number is neither
    // logged nor used.
    bool const listOk = !takePriceList || validPriceList(reportedList);
    if (!groupOk || !listOk) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage)
            << Q_FUNC_INFO << "Cashless session reports user group" << reportedGroup << "and price list" << reportedList
            << ", pricing as without a session";
    }
    *userGroup = groupOk ? reportedGroup : 0;
    // Group and list fall back separately: a reported group of -1 with a valid list is priced as
    // group 0 on that list.
    if (takePriceList)
        *priceList = validPriceList(reportedList) ? reportedList : fallbackPriceList;
    else
        *priceList = fallbackPriceList;
}

// The statistics database plug-in of the machine hub, or null after a log line.
StatisticsDatabasePlugin *statisticsPlugin(char const *signature)
{
    // The signature is the caller's Q_FUNC_INFO, so the log line names the query that failed and
    // not this helper.
    Machine *machine = currentMachine();
    StatisticsDatabasePlugin *plugin = machine ? machine->statisticsPlugin() : nullptr;
    if (!plugin)
        LogFormatter(LogLevel::Error).log(Log::Statistics) << signature << "Error retriving DB plugin pointer";
    return plugin;
}

} // namespace

// The position in this list is the bit number in the attribute mask, so the order must not change
// and new names belong at the end.
QStringList const Product::ProductAttributeStringList { QStringLiteral("Vegetarian"), QStringLiteral("SaltySnacks"),
    QStringLiteral("LowSalt"), QStringLiteral("Energetic"), QStringLiteral("SweetSnacks"), QStringLiteral("Biologic"),
    QStringLiteral("Dietetic"), QStringLiteral("GlutenFree") };

QUrl const Product::EmptyRecipeImage(QStringLiteral("qrc:/Zt/ServiceMenu/images/EmptyRecipe.png"));

Product::Product(QObject *parent)
    : Product(QString(), QUrl(), QUrl(), parent)
{
}

Product::Product(QString const &name, QUrl const &image, QUrl const &dispensingImage, QObject *parent)
    : ProductListItem(parent)
    , m_mainImage(DatabaseImageProviderModel::productImageProviderModel(), this)
    , m_dispensingImage(DatabaseImageProviderModel::productDispensingImageProviderModel(), this)
    , m_additionalImage(DatabaseImageProviderModel::productAdditionalImageProviderModel(), this)
{
    // init has to run first: it writes default images that would overwrite the arguments, and it
    // makes the connections through which the setters below report.
    init();
    setName(name);
    m_mainImage.setUrl(image);
    m_dispensingImage.setUrl(dispensingImage);
}

Product::~Product() = default;

// The default images and the id are set before the connections exist, so these assignments do not
// reach the handlers connected below.
void Product::init()
{
    m_selectionNumber = -1;
    setDbId(-1);
    m_mainImage.setUrl(EmptyRecipeImage);
    m_dispensingImage.setUrl(EmptyRecipeImage);
    m_additionalImage.setUrl(QUrl());
    m_isDisplayed = false;
    m_available = true;
    m_enabledForQrCode = true;
    m_itemNumber = -1;
    m_isInvalidString.clear();
    m_hasStopFeature = false;
    m_PA6CustomProductId = 0;
    m_PA6CustomProductIdString.clear();
    m_productAttributeRole = 0;
    setForceNewStatus(false);

    // Whether a product is fake is announced along with its database id, so a new id also
    // refreshes isFake.
    connect(this, &DatabaseObject::dbIdChanged, this, &Product::isFakeChanged);
    connect(this, &AbstractListItem::dataChanged, this, &Product::onDataChanged);
    setStatus(NotModified);

    // An image can also be changed directly through its DatabaseImage. Listening to the image
    // itself passes such changes on to the property and to the role.
    connect(&m_mainImage, &DatabaseImage::imageChanged, this, [this] {
        emit imageChanged(m_mainImage.url());
        emit dataChanged(ImageRole);
    });
    connect(&m_dispensingImage, &DatabaseImage::imageChanged, this, [this] {
        emit dispensingImageChanged();
        emit dataChanged(DispensingImageRole);
    });
    connect(&m_additionalImage, &DatabaseImage::imageChanged, this, [this] {
        emit additionalImageChanged();
        emit dataChanged(AdditionalImageRole);
    });
    // Availability depends on two flags with separate setters; this connection gives both of them
    // the same role update.
    connect(this, &Product::isAvailableChanged, this, [this] { emit dataChanged(IsAvailableRole); });
}

// A role not listed here ends in the assertion message and an empty value, so a subclass has to
// handle its own roles before calling this.
QVariant Product::data(int role) const
{
    switch (role) {
    case DbIdRole:
        return dbId();
    case NameRole:
        return name();
    case TranslatedNameRole:
        return translatedName();
    case ImageRole:
        return m_mainImage.url();
    case DispensingImageRole:
        return m_dispensingImage.url();
    case AdditionalImageRole:
        return m_additionalImage.url();
    case IsFakeRole:
        return isFake();
    case IsDisplayedRole:
        return m_isDisplayed;
    case IsAvailableRole:
        return isAvailable();
    case IsValidRole:
        return isValid();
    case PriceRole:
        return priceDisplayed();
    case CashlessPriceRole:
        return cashlessPrice();
    case IsInvalidStringRole:
        return m_isInvalidString;
    case PlaylistRole:
        // Passed as a plain QObject pointer, the form in which QML can use it from a variant.
        return QVariant::fromValue<QObject *>(m_pPlaylist.data());
    case HasStopFeatureRole:
        return m_hasStopFeature;
    case ProductAttributeRole:
        return m_productAttributeRole;
    case ProductTypeRole:
        return static_cast<int>(productType());
    default:
        printAssertMsg("false", QStringLiteral("Unsupported role %1").arg(role), __FILE__, __LINE__);
        return {};
    }
}

bool Product::setData(QVariant const &value, int role)
{
    switch (role) {
    case NameRole:
        return setName(value.toString());
    case ImageRole:
        return m_mainImage.setUrl(value.toUrl());
    case DispensingImageRole:
        return m_dispensingImage.setUrl(value.toUrl());
    case AdditionalImageRole:
        return m_additionalImage.setUrl(value.toString());
    case HasStopFeatureRole:
        return setHasStopFeature(value.toBool());
    // Writing these two roles is refused quietly, while the remaining read-only roles end in the
    // assertion message below.
    case DbIdRole:
    case TranslatedNameRole:
        return false;
    default:
        printAssertMsg("false", QStringLiteral("Unsupported role, or readonly role %1").arg(role), __FILE__, __LINE__);
        return false;
    }
}

QHash<int, QByteArray> Product::roleNames() const
{
    return { { DbIdRole, "dbId" }, { NameRole, "name" }, { TranslatedNameRole, "translatedName" },
        { ImageRole, "image" }, { DispensingImageRole, "dispensingImage" }, { AdditionalImageRole, "additionalImage" },
        { IsFakeRole, "isFake" }, { IsDisplayedRole, "isDisplayed" }, { IsAvailableRole, "isAvailable" },
        { IsValidRole, "isValid" }, { PriceRole, "price" }, { CashlessPriceRole, "cashlessPrice" },
        { IsInvalidStringRole, "isInvalidString" }, { PlaylistRole, "playlistRole" },
        { HasStopFeatureRole, "hasStopFeature" }, { ProductAttributeRole, "productAttribute" },
        { ProductTypeRole, "type" } };
}

QString Product::translationRule() const { return QStringLiteral("$User:Beverage"); }

bool Product::setName(QString const &name)
{
    if (!ProductListItem::setName(name))
        return false;
    // The translated name is derived from the name, so both roles are reported for one change.
    emit dataChanged(TranslatedNameRole);
    emit dataChanged(NameRole);
    return true;
}

bool Product::oneOf(QList<ProductType> const &types) const { return types.contains(productType()); }

bool Product::setIsDisplayed(bool displayed)
{
    if (m_isDisplayed == displayed)
        return false;
    m_isDisplayed = displayed;
    emit isDisplayedChanged(displayed);
    emit dataChanged(IsDisplayedRole);
    return true;
}

// The QR code flag counts only while a QR code mode is switched on; with the mode off, or without
// a configuration, m_available decides alone.
bool Product::isAvailable() const
{
    Configuration *configuration = currentConfiguration();
    if (configuration && configuration->generalSettings()->qrcodeMode() != GeneralSettings::QRCodeOff)
        return m_available && m_enabledForQrCode;
    return m_available;
}

bool Product::setIsAvailable(bool available)
{
    if (m_available == available)
        return false;
    m_available = available;
    // The signal carries the effective value and not the argument: with a QR code mode on and
    // m_enabledForQrCode false, setting true here still announces false.
    emit isAvailableChanged(isAvailable());
    emit dataChanged(IsValidRole);
    return true;
}

bool Product::setIsEnabledForQrCode(bool enabled)
{
    if (m_enabledForQrCode == enabled)
        return false;
    m_enabledForQrCode = enabled;
    // Sent on each change of the flag, even when the QR code mode is off and isAvailable() gives
    // the same answer as before.
    emit isAvailableChanged(isAvailable());
    return true;
}

bool Product::setIsInvalidString(QString const &text)
{
    if (m_isInvalidString == text)
        return false;
    m_isInvalidString = text;
    emit isInvalidStringChanged();
    emit dataChanged(IsInvalidStringRole);
    return true;
}

// The base version has no reason to find: it clears the text and returns false. Subclasses put
// their own checks here.
bool Product::findInvalidString()
{
    setIsInvalidString(QString());
    return false;
}

bool Product::setHasStopFeature(bool on)
{
    if (m_hasStopFeature == on)
        return false;
    m_hasStopFeature = on;
    emit hasStopFeatureChanged();
    emit dataChanged(HasStopFeatureRole);
    return true;
}

QString Product::statusInfo() const
{
    return isAvailable() ? QString() : QCoreApplication::translate("Product", "Product unavailable");
}

bool Product::setItemNumber(int itemNumber)
{
    if (m_itemNumber == itemNumber)
        return false;
    m_itemNumber = itemNumber;
    emit itemNumberChanged();
    return true;
}

bool Product::setCandidateItemNumber(int itemNumber)
{
    if (m_candidateItemNumber == itemNumber)
        return false;
    m_candidateItemNumber = itemNumber;
    emit candidateItemNumberChanged();
    return true;
}

// The number and its text update each other. Both setters store before calling the other one, so
// the exchange stops at the first equal value: 42 sets the text 00000042, which converts back to
// 42 and returns. Storing after the call would recurse without end.
void Product::setPA6CustomProductId(int id)
{
    if (m_PA6CustomProductId == id)
        return;
    setStatus(Modified);
    m_PA6CustomProductId = id;
    // Listeners to this signal still see the old text, since the text is set on the next line.
    emit PA6CustomProductIdChanged();
    setPA6CustomProductIdString(QStringLiteral("%1").arg(id, 8, 10, QLatin1Char('0')));
}

void Product::setPA6CustomProductIdString(QString const &text)
{
    if (m_PA6CustomProductIdString == text)
        return;
    setStatus(Modified);
    m_PA6CustomProductIdString = text;
    emit PA6CustomProductIdStringChanged();
    setPA6CustomProductId(text.toInt());
}

bool Product::setProductAttributeRole(int attributes)
{
    if (m_productAttributeRole == attributes)
        return false;
    m_productAttributeRole = attributes;
    emit productAttributeRoleChanged();
    emit dataChanged(DbIdRole);
    return true;
}

// Each attribute is one bit, numbered by its place in ProductAttributeStringList. LowSalt has
// index 2 and so mask 4; a stored value of 5 contains it, together with Vegetarian in bit 0. An
// unknown name gives index -1, and the test on bit avoids a negative shift.
bool Product::isProductAttributeSet(QString const &attribute) const
{
    int const bit = ProductAttributeStringList.indexOf(attribute);
    return bit >= 0 && (m_productAttributeRole & (1 << bit)) != 0;
}

bool Product::setSelectionNumber(int number)
{
    if (m_selectionNumber == number)
        return false;
    m_selectionNumber = number;
    emit selectionNumberChanged();
    return true;
}

bool Product::setSubProductId(int index, int id)
{
    if (m_subProductIds.at(index) == id)
        return false;
    m_subProductIds[index] = id;
    switch (index) {
    case 0:
        emit firstProductIdChanged();
        break;
    case 1:
        emit secondProductIdChanged();
        break;
    default:
        emit thirdProductIdChanged();
        break;
    }
    // The role is computed, so the roles of the sub-products must be numbered consecutively from
    // FirstProductRole.
    emit dataChanged(FirstProductRole + index);
    return true;
}

// The argument is ignored here; it exists for overrides.
QVector<int> Product::menuIds(bool) const { return m_menuIds; }

bool Product::setVideoPlaylist(VideoPlaylist *playlist)
{
    if (m_pPlaylist == playlist)
        return false;
    // The flag is set on the playlist passed in, so the other users of that playlist see it too.
    if (playlist)
        playlist->addTypeFlag(VideoPlaylist::Dispensing);
    // Only a list created by addVideoPlaylist belongs to this product and is deleted; one passed
    // in from outside is just let go.
    if (m_ownsPlaylist && m_pPlaylist)
        m_pPlaylist->deleteLater();
    m_ownsPlaylist = false;
    m_pPlaylist = playlist;
    emit videosChanged();
    emit dataChanged(PlaylistRole);
    return true;
}

void Product::addVideoPlaylist(VideoPlaylist *playlist)
{
    if (!playlist || playlist->mediaCount() == 0)
        return;
    // The first media create a list of the product's own. The flag records that, so a later
    // setVideoPlaylist knows it may delete it.
    if (!m_pPlaylist) {
        m_pPlaylist = new VideoPlaylist(VideoPlaylist::None, this);
        m_ownsPlaylist = true;
    }
    for (PlaylistMedia *media : playlist->playlistMedias())
        m_pPlaylist->addMedia(media);
    emit videosChanged();
    emit dataChanged(PlaylistRole);
}

// Only a missing link counts as failure. An id of -1 or an empty list leaves the current playlist
// alone, and an id without a match is logged but still returns true, with item number and custom
// id already taken over.
bool Product::updateBasedOnBeverageLinkRecipe(
    BeverageLinkRecipe const *link, QList<VideoPlaylist *> const &playlists, QList<QObject *> const &)
{
    if (!link) {
        LogFormatter(LogLevel::Warning).log(Log::Database) << Q_FUNC_INFO << "No BeverageLinkRecipe entry for Product!";
        return false;
    }
    setItemNumber(link->itemNumber);
    setPA6CustomProductId(link->pa6CustomProductId);
    if (playlists.isEmpty() || link->idPlaylist == -1)
        return true;
    auto const found = std::find_if(playlists.cbegin(), playlists.cend(),
        [link](VideoPlaylist const *playlist) { return playlist && playlist->dbId() == link->idPlaylist; });
    if (found != playlists.cend()) {
        setVideoPlaylist(*found);
    } else {
        LogFormatter(LogLevel::Warning).log(Log::Database)
            << Q_FUNC_INFO
            << QStringLiteral("Could not match playlist id=%1 for Product: %2, id=%3!")
                   .arg(link->idPlaylist)
                   .arg(name())
                   .arg(dbId());
    }
    return true;
}

// Explains why a product is unavailable by intersecting the failures active in the machine with
// those that can affect it. An available product has none by definition.
QList<FailureCommonList::FailureID> Product::activeFailures() const
{
    Machine *machine = currentMachine();
    if (isAvailable() || !machine)
        return {};
    QList<FailureCommonList::FailureID> const active = machine->activeFailures();
    QList<FailureCommonList::FailureID> possible = possibleFailures();
    std::sort(possible.begin(), possible.end());
    QList<FailureCommonList::FailureID> matched;
    auto a = active.cbegin();
    auto p = possible.cbegin();
    // Walks both lists in step, which needs both in ascending order. Only possible is sorted here;
    // the list from the machine is expected to be ascending already, or matches would be missed.
    // With active 2, 5, 9 and possible 5, 7, 9 the result is 5, 9.
    while (a != active.cend() && p != possible.cend()) {
        if (*a < *p) {
            ++a;
        } else if (*p < *a) {
            ++p;
        } else {
            if (!ignoreFailure(*a))
                matched.append(*a);
            ++a;
            ++p;
        }
    }
    return matched;
}

QString Product::failuresString() const
{
    Machine *machine = currentMachine();
    QStringList names;
    for (FailureCommonList::FailureID id : activeFailures()) {
        // A failure the machine has no object for is left out of the text and adds no separator.
        if (Failure *failure = machine ? machine->failure(id) : nullptr)
            names.append(failure->translatedName());
    }
    return names.join(QLatin1Char('-'));
}

void Product::setStatus(DatabaseObject::Status status)
{
    // When a forced new status applies, the requested status is dropped, so edits to such an
    // object do not turn it into a merely modified one.
    if (applyForcedNewStatus())
        return;
    DatabaseObject::setStatus(status);
}

void Product::onDataChanged(int role)
{
    // Showing or hiding a product is not an edit of its data, so that role alone does not mark it
    // as modified.
    if (role != IsDisplayedRole)
        setStatus(Modified);
}

// Takes over the database id too, so the copy stands for the same record as the source.
// Availability, display state, item number and selection number stay those of this product.
bool Product::copy(Product const *other)
{
    if (!other)
        return false;
    setDbId(other->dbId());
    setName(other->name());
    m_mainImage.setUrl(other->m_mainImage.url());
    m_imageHash = other->m_imageHash;
    // setPrices ties the prices to this product's own type, so copying from a product of another
    // type still gives entries that the lookups here can find.
    setPrices(other->m_prices);
    m_dispensingImage.setUrl(other->m_dispensingImage.url());
    m_additionalImage.updateData(other->m_additionalImage);
    // The playlist is shared by pointer; its media are not duplicated.
    setVideoPlaylist(other->m_pPlaylist);
    setHasStopFeature(other->m_hasStopFeature);
    setPA6CustomProductId(other->m_PA6CustomProductId);
    setProductAttributeRole(other->m_productAttributeRole);
    return true;
}

// Goes through the setters, so views are told about the reset. Availability returns to true, the
// same default that init uses.
void Product::clear()
{
    setDbId(-1);
    setName(QString());
    m_mainImage.setUrl(QUrl());
    setIsDisplayed(false);
    setIsAvailable(true);
    setPrices(BeveragePrice());
    m_dispensingImage.setUrl(QUrl());
    m_additionalImage.clear();
    setProductAttributeRole(0);
}

// Returns -1 only when there is no configuration; a combination with no price in either list costs
// 0. Callers that do arithmetic have to treat -1 separately, as formatPrice does.
int Product::price(PaymentType paymentType, int userGroup, int priceList, int timeBand) const
{
    Configuration *configuration = currentConfiguration();
    if (!configuration) {
        LogFormatter(LogLevel::Warning).log(Log::Beverage) << Q_FUNC_INFO << "No configuration, returning -1 !";
        return -1;
    }
    bool found = false;
    BeveragePrice::Price entry
        = m_prices.priceItemForParameters(paymentType, userGroup, priceList, timeBand, productType(), &found);
    if (!found) {
        entry = configuration->paymentSettings()->globalPrice().priceItemForParameters(
            paymentType, userGroup, priceList, timeBand, productType(), &found);
    }
    Payment *payment = currentPayment();
    if (paymentType == BeveragePrice::Price::Executive && payment
        && payment->executiveAlignmentMode() != Payment::ExecutiveAlignmentDisabled)
        return payment->executivePriceForLine(found ? entry.executiveLine : 1);
    return found ? static_cast<int>(entry.price) : 0;
}

int Product::executiveLine(PaymentType paymentType, int userGroup, int priceList, int timeBand) const
{
    bool found = false;
    BeveragePrice::Price const entry
        = m_prices.priceItemForParameters(paymentType, userGroup, priceList, timeBand, productType(), &found);
    int line = 1;
    if (found) {
        line = entry.executiveLine;
    } else if (Configuration *configuration = currentConfiguration()) {
        // The global line depends only on time band and product type; payment type, user group and
        // price list play no part in the fallback.
        line = configuration->paymentSettings()->globalExecutiveLine(timeBand, productType());
    }
    // A negative line is replaced by 1, while 0 is passed on;
    // checkProductExecutiveLinesWithUpsellingItems treats 0 as no line.
    return line < 0 ? 1 : line;
}

int Product::price(int paymentType, int userGroup, int priceList, int timeBand) const
{
    // The cast selects the overload that takes the enum. Passing the plain int would make this
    // function call itself.
    return price(PaymentType(paymentType), userGroup, priceList, timeBand);
}

int Product::executiveLine(int paymentType, int userGroup, int priceList, int timeBand) const
{
    return executiveLine(PaymentType(paymentType), userGroup, priceList, timeBand);
}

// Prices the product for the device that currently decides the price. As a side effect it tells
// Payment the number of the price list used; const covers only the product.
int Product::currentBasePrice() const
{
    int const timeBand = currentTimeBand();
    Payment *payment = currentPayment();
    AbstractPaymentDevice *device = payment ? payment->beveragePriceDevice() : nullptr;
    PaymentType paymentType = BeveragePrice::Price::Coin;
    int userGroup = 0;
    int priceList = 0;
    // For coins and executive the group and list are 0, so the announced number is just the time
    // band counted from 1.
    int announced = timeBand + 1;
    // A missing device is treated like type 0, and both are priced as coins.
    switch (device ? int(device->type()) : 0) {
    case 0:
    case PaymentDevice::TypeChangeGiver:
    case PaymentDevice::TypeParallelCoinValidator:
        break;
    case PaymentDevice::TypeCashless: {
        auto *cashless = static_cast<CashlessDevice *>(device);
        paymentType = cashless->deviceIndex == 0 ? BeveragePrice::Price::CashLess1 : BeveragePrice::Price::CashLess2;
        if (CashlessDevice *session = openCashlessSession(device)) {
            sessionKeys(*session, 0, true, &userGroup, &priceList);
            // Packs the three keys into one number from 1: four time bands per list and sixteen
            // numbers per group. Group 2, list 1, band 3 gives 32 + 4 + 3 + 1 = 40.
            // cashlessSplitVends builds the same numbers to count sales, so the two formulas must
            // change together.
            announced = userGroup * 16 + priceList * 4 + timeBand + 1;
        } else {
            // Without a session the card's group and list are unknown. Zero suppresses the
            // announcement below, while the price is still read for group 0 and list 0.
            announced = 0;
        }
        break;
    }
    case PaymentDevice::TypeExecutiveChangeGiver:
        paymentType = BeveragePrice::Price::Executive;
        break;
    default:
        // Other device types always announce list 1, whatever the time band, but the price itself
        // still follows the current band.
        announced = 1;
        break;
    }
    if (payment && announced > 0)
        payment->setPriceListNumber(announced);
    return price(paymentType, userGroup, priceList, timeBand);
}

// The price without a card, for group 0 and list 0. Unlike currentBasePrice it follows the general
// protocol instead of the deciding device and announces nothing to Payment.
int Product::normalVendPrice() const
{
    Payment *payment = currentPayment();
    PaymentType const paymentType = payment && payment->generalProtocol() == Payment::GeneralProtocolExe
        ? BeveragePrice::Price::Executive
        : BeveragePrice::Price::Coin;
    return price(paymentType, 0, 0, currentTimeBand());
}

// Gives the price for one particular reader, whether or not it is in use. It starts from that
// reader's default price list and lets an open session refine it; nothing is announced to Payment.
int Product::cashlessBasePrice(PaymentType paymentType) const
{
    Configuration *configuration = currentConfiguration();
    PaymentSettings *settings = configuration ? configuration->paymentSettings() : nullptr;
    int priceList = 0;
    if (settings && paymentType == BeveragePrice::Price::CashLess1)
        priceList = settings->cashlessDefaultPriceList();
    else if (settings && paymentType == BeveragePrice::Price::CashLess2)
        priceList = settings->cashless2DefaultPriceList();
    int userGroup = 0;
    Payment *payment = currentPayment();
    CashlessDevice *session = openCashlessSession(payment ? payment->beveragePriceDevice() : nullptr);
    // Payment types count the readers from 1 and deviceIndex counts from 0. A session on the
    // reader with index 1 therefore affects only the CashLess2 price, and the other reader keeps
    // its defaults.
    if (session && session->deviceIndex == paymentType - 1) {
        // The user group is taken from the session in any case, but the price list only if the
        // settings allow it; otherwise the reader's default list stays.
        bool const updateList = settings && settings->cashlessUpdatePriceList();
        sessionKeys(*session, priceList, updateList, &userGroup, &priceList);
    }
    return price(paymentType, userGroup, priceList, currentTimeBand());
}

// Announces the time band to Payment before returning the line, so a call is more than a query: in
// band 2 it sets list number 3.
int Product::computePriceLine() const
{
    int const timeBand = currentTimeBand();
    if (Payment *payment = currentPayment())
        payment->setPriceListNumber(timeBand + 1);
    return executiveLine(BeveragePrice::Price::Executive, 0, 0, timeBand);
}

// The position in the result is the time band, and checkProductExecutiveLinesWithUpsellingItems
// reads it that way.
QList<int> Product::executiveLinesForAllTimebands() const
{
    QList<int> lines;
    for (int timeBand = 0; timeBand < 4; ++timeBand)
        lines.append(executiveLine(BeveragePrice::Price::Executive, 0, 0, timeBand));
    return lines;
}

// Collects the lines a sale can produce: each item's own line, the product's line plus each
// combination of items, and the product's lines alone. The result is not sorted and contains
// repeats, because item lines are appended again in every round.
QList<int> Product::checkProductExecutiveLinesWithUpsellingItems(
    QList<int> const &productLines, QList<Product *> const &upsellingItems)
{
    if (upsellingItems.isEmpty())
        return productLines;
    QList<QList<int>> itemLines;
    // A null item counts as four zero lines, which the loop below skips.
    for (Product const *item : upsellingItems)
        itemLines.append(item ? item->executiveLinesForAllTimebands() : QList<int> { 0, 0, 0, 0 });
    QList<int> lines;
    // One round per subset of the items, so the work doubles with each further item. The limit of
    // 63 keeps the shift within the 64 bits.
    quint64 const combinations = quint64(1) << std::min(upsellingItems.size(), 63);
    for (quint64 i = 1; i <= combinations; ++i) {
        for (int band = 0; band < 4; ++band) {
            int sum = 0;
            int earlier = 0;
            for (QList<int> const &itemBands : qAsConst(itemLines)) {
                int const line = itemBands.value(band);
                if (line == 0)
                    continue;
                lines.append(line);
                if (((i - 1) >> earlier) & 1)
                    sum += line;
                ++earlier;
            }
            // value() gives 0 beyond the end, so a product list shorter than four bands adds
            // nothing.
            int const productLine = productLines.value(band);
            if (sum != 0 && sum + productLine > 0)
                lines.append(sum + productLine);
        }
    }
    lines.append(productLines);
    return lines;
}

// Turns an amount in the smallest unit into text. With two decimals 1250 becomes 12.50, and the
// currency goes before or after it as Payment says. Two decimals are assumed without a payment
// object.
QString Product::formatPrice(int price, bool withCurrency)
{
    Payment *payment = currentPayment();
    int const decimals = payment ? payment->decimals() : 2;
    QString const currency = payment ? payment->currency() : QString();
    bool const before = payment && payment->currencySymbolBefore();
    QString text;
    if (withCurrency && before)
        text = currency + QLatin1Char(' ');
    double divisor = 1;
    for (int d = 0; d < decimals; ++d)
        divisor *= 10;
    // The -1 that price() returns without a configuration is shown as zero. QString::number always
    // writes a decimal point, whatever the locale.
    text += QString::number((price == -1 ? 0 : price) / divisor, 'f', decimals);
    if (withCurrency && !before)
        text += QLatin1Char(' ') + currency;
    return text;
}

void Product::setPrices(BeveragePrice const &prices)
{
    m_prices = prices;
    // The lookups filter by product type, so entries that came from elsewhere must be given this
    // product's type or they would not be found.
    m_prices.setAppliedProductType(productType());
    emit priceChanged();
}

bool Product::setOrAddPrice(int paymentType, int userGroup, int priceList, int timeBand, int price, int executiveLine)
{
    bool const done = m_prices.setOrAddPrice(
        PaymentType(paymentType), userGroup, priceList, timeBand, price, executiveLine, productType());
    // Both signals go out whatever the result: the role update refreshes the lists and marks the
    // product as modified, priceChanged serves the property.
    emit dataChanged(PriceRole);
    emit priceChanged();
    return done;
}

int Product::removePrice(int paymentType, int userGroup, int priceList, int timeBand, int appliedProductType)
{
    int const removed
        = m_prices.removePrice(PaymentType(paymentType), userGroup, priceList, timeBand, appliedProductType);
    emit dataChanged(PriceRole);
    emit priceChanged();
    return removed;
}

void Product::applyPriceFactor(float factor)
{
    m_prices.applyPriceFactor(factor);
    emit priceChanged();
}

void Product::addCandidatePrice(
    int price, int executiveLine, int paymentType, int userGroup, int priceList, int timeBand)
{
    // Earlier candidates are dropped before the check, so a call with invalid parameters leaves
    // none behind.
    m_prices.clearCandidates();
    if (!BeveragePrice::validatePriceParameters(paymentType, userGroup, priceList, timeBand, true)) {
        LogFormatter(LogLevel::Error).log(Log::Configuration) << Q_FUNC_INFO << "Invalid parameters !";
        return;
    }
    // A wildcard becomes the full range and a concrete value a range of one. All groups, list 2
    // and all bands give 5 * 1 * 4 = 20 candidates. The payment type is not expanded.
    auto range = [](int value, int all, int last) {
        return value == all ? std::make_pair(0, last) : std::make_pair(value, value);
    };
    auto const groups = range(userGroup, BeveragePrice::UserGroupAll, 4);
    auto const bands = range(timeBand, BeveragePrice::TimeBandAll, 3);
    auto const lists = range(priceList, BeveragePrice::PriceListAll, 3);
    for (int group = groups.first; group <= groups.second; ++group) {
        for (int band = bands.first; band <= bands.second; ++band) {
            for (int list = lists.first; list <= lists.second; ++list)
                m_prices.appendModifyPrice(
                    price, executiveLine, PaymentType(paymentType), group, list, band, productType());
        }
    }
}

void Product::clearCandidatePrice() { m_prices.clearCandidates(); }

bool Product::mergeCandidatePriceWithPrice()
{
    // If nothing is merged, the candidates stay and no signal is sent.
    if (!m_prices.mergeModifyWithList())
        return false;
    m_prices.clearCandidates();
    emit dataChanged(PriceRole);
    emit priceChanged();
    return true;
}

// Sets one price for many combinations and signals once at the end instead of once per entry. The
// index table replaces a search through the price list for each combination. Returns how many
// combinations were applied.
int Product::setPriceOfCombinations(int price, QVector<PriceCombination> const &combinations)
{
    int const type = productType();
    // One slot per concrete combination: 4 payment types, 5 user groups, 4 price lists, 4 time bands.
    constexpr int Groups = BeveragePrice::UserGroupAll;
    constexpr int Lists = BeveragePrice::PriceListAll;
    constexpr int Bands = BeveragePrice::TimeBandAll;
    // Numbers the concrete combinations without gaps: type 1, group 2, list 3, band 1 gives ((1 *
    // 5 + 2) * 4 + 3) * 4 + 1 = 125. Wildcards and values out of range give -1. The table below
    // has room for four payment types, so they must be numbered 0 to 3.
    auto const slot = [](int paymentType, int userGroup, int priceList, int timeBand) {
        bool const concrete = paymentType >= BeveragePrice::Price::Coin
            && paymentType <= BeveragePrice::Price::Executive && userGroup >= 0 && userGroup < Groups
            && priceList >= 0 && priceList < Lists && timeBand >= 0 && timeBand < Bands;
        return concrete ? ((paymentType * Groups + userGroup) * Lists + priceList) * Bands + timeBand : -1;
    };
    // The first entry of each combination, as the lookups find it.
    std::array<int, 4 * Groups * Lists * Bands> index;
    index.fill(-1);
    QList<BeveragePrice::Price> const &entries = m_prices.prices();
    for (int i = 0; i < entries.size(); ++i) {
        BeveragePrice::Price const &entry = entries.at(i);
        int const at = slot(entry.paymentType, entry.userGroup, entry.priceList, entry.timesBand);
        // Entries of another product type are passed over, and the test for a free slot keeps the
        // first of several equal entries.
        if (at >= 0 && entry.appliedProductType == type && index[std::size_t(at)] < 0)
            index[std::size_t(at)] = i;
    }
    int set = 0;
    for (PriceCombination const &combination : combinations) {
        int const at = slot(combination.paymentType, combination.userGroup, combination.priceList, combination.timeBand);
        // Combinations with a wildcard are skipped and not counted, so the result can be smaller
        // than the number passed in.
        if (at < 0)
            continue;
        int const found = index[std::size_t(at)];
        if (found >= 0) {
            // Only the amount changes; the entry keeps its executive line.
            m_prices.setPrice(found, price, entries.at(found).executiveLine);
        } else {
            BeveragePrice::Price entry;
            entry.paymentType = PaymentType(combination.paymentType);
            entry.userGroup = combination.userGroup;
            entry.priceList = combination.priceList;
            entry.timesBand = combination.timeBand;
            entry.price = quint32(price);
            // There is no entry yet, so this call returns the global line and the new entry keeps
            // the line that applied until now. It has to come before the append.
            entry.executiveLine = quint8(
                executiveLine(entry.paymentType, combination.userGroup, combination.priceList, combination.timeBand));
            entry.appliedProductType = type;
            // -1 marks an entry that has no database record yet.
            entry.dbId = -1;
            m_prices.appendPriceList(entry);
            // Recorded so that the same combination further on updates this entry instead of
            // appending a second one.
            index[std::size_t(at)] = m_prices.count() - 1;
        }
        ++set;
    }
    if (set > 0) {
        emit dataChanged(PriceRole);
        emit priceChanged();
    }
    return set;
}

// Reads one field of the sales report for this product. Every way of having no value, from a
// missing machine to a null text, gives 0 as text, so callers can convert the result without a
// test.
QString Product::evadtsValue(QString const &elementName) const
{
    Machine *machine = currentMachine();
    AbstractEvadts *evadts = machine ? machine->evadts() : nullptr;
    AbstractEvadtsExtr *extractor = evadts ? evadts->getExtractor(elementName) : nullptr;
    if (!extractor)
        return QStringLiteral("0");
    // Lists ordered by sales read these before the machine database opens: nothing is recorded then.
    if (extractor->extractorType() == AbstractEvadtsExtr::ExtractorTypeRequest) {
        // The cast gives null if the source is not a database plug-in, and the evaluation then
        // goes ahead.
        auto const *database = qobject_cast<AbstractDatabasePlugin const *>(extractor->source());
        if (database && !database->dbConst().isOpen())
            return QStringLiteral("0");
    }
    // Only the product's identifier filters the rows, whatever an earlier evaluation left.
    extractor->resetFilters();
    // Has to follow the reset, which would otherwise drop this id again.
    extractor->setFirstId(dbId());
    QString const text = extractor->toString();
    return text.isNull() ? QStringLiteral("0") : text;
}

// With nothing recorded, evadtsValue returns 0, the date text becomes 200 and does not match the
// format. The result is then an invalid QDateTime, which lastErogationTimeToString turns into an
// empty string.
QDateTime Product::lastErogationTime() const
{
    // The report's yyMMdd dates are this century's; Qt would read a two-digit year as 19yy.
    QDate const date
        = QDate::fromString(QStringLiteral("20") + evadtsValue(QStringLiteral("PA501")), QStringLiteral("yyyyMMdd"));
    QTime const time = QTime::fromString(evadtsValue(QStringLiteral("PA502")), QStringLiteral("HHmmss"));
    return QDateTime(date, time);
}

QString Product::lastErogationTimeToString() const
{
    return lastErogationTime().toString(QStringLiteral("dd/MM/yy HH:mm"));
}

// In one customisation mode the report identifies the product by its custom id text instead of the
// item number; otherwise, or without a configuration, the item number is used.
QString Product::PA601itemNumberString() const
{
    Configuration *configuration = currentConfiguration();
    if (configuration
        && configuration->evadtsCustomizationSettings()->customizationMode()
            == BaseEvadtsCustomizationSettings::Hallvik)
        return m_PA6CustomProductIdString;
    return itemNumberString();
}

// Always the price for user group 0 in time band 0; only the payment type and the price list vary.
QString Product::getLA103PriceField(int paymentDevice, int pricelist) const
{
    return QString::number(price(PaymentType(paymentDevice), 0, pricelist, 0));
}

// Counts card sales on one price list over all user groups and time bands. Returns -1 without the
// statistics plug-in, which callers must tell apart from a count of 0.
qint64 Product::cashlessSplitVends(int productId, bool resettable, int device, int quarter)
{
    StatisticsDatabasePlugin *plugin = statisticsPlugin(Q_FUNC_INFO);
    if (!plugin)
        return -1;
    QString deviceName;
    if (device == 1)
        deviceName = Payment::cashless1DeviceName;
    else if (device == 2)
        deviceName = Payment::cashless2DeviceName;
    QList<int> numbers;
    for (int group = 0; group <= 4; ++group) {
        // The same numbering that currentBasePrice announces. For quarter 1 this gives 5 to 8 for
        // group 0, 21 to 24 for group 1 and so on up to 69 to 72, twenty numbers in all.
        for (int band = 0; band <= 3; ++band)
            numbers.append(group * 16 + quarter * 4 + band + 1);
    }
    return plugin->countVends(productId, resettable, deviceName, numbers, true);
}

qint64 Product::getLa1CashlessSplitStatistics(int productId, bool resettable, int device, int quarter)
{
    // Turns the -1 of a failed query into 0, so a report shows no sales instead of a negative
    // count.
    return std::max<qint64>(0, cashlessSplitVends(productId, resettable, device, quarter));
}

int Product::getLAProductsVendCashLess1_2(int resettable, int pricelistsQuarter, int device) const
{
    if (pricelistsQuarter != 0)
        return int(getLa1CashlessSplitStatistics(dbId(), resettable != 0, device, pricelistsQuarter));
    qint64 const first = cashlessSplitVends(dbId(), resettable != 0, device, 0);
    // A failed first count skips the second, so the missing plug-in is logged once and -1 is never
    // added to a real count.
    qint64 const last = first < 0 ? -1 : cashlessSplitVends(dbId(), resettable != 0, device, 3);
    return last < 0 ? 0 : int(first + last);
}

QString Product::getLAProductVends(int resettable, int pricelistsQuarter, int device) const
{
    bool const sinceReset = resettable != 0;
    qint64 sum = 0;
    if (device == 0) {
        StatisticsDatabasePlugin *plugin = statisticsPlugin(Q_FUNC_INFO);
        if (!plugin)
            return QString();
        // Numbers 1 to 4 are the four time bands of group 0 and list 0, as currentBasePrice
        // announces them for coins.
        sum = plugin->countVends(dbId(), sinceReset, Payment::coinDeviceName, { 1, 2, 3, 4 }, false);
    } else if (device == 1 || device == 2) {
        qint64 const first = cashlessSplitVends(dbId(), sinceReset, 1, pricelistsQuarter);
        qint64 const second = first < 0 ? -1 : cashlessSplitVends(dbId(), sinceReset, 2, pricelistsQuarter);
        sum = second < 0 ? -1 : first + second;
    }
    // A failed count gives an empty text, while a real count of zero gives 0.
    return sum < 0 ? QString() : QString::number(sum);
}

// Chooses the turret a cup is dropped from. The request is kept unless cup switching is enabled,
// both turrets have a known cup type, the requested turret is in error and the other can replace
// it.
Product::CupToDropFromTurretEnum Product::processCupToDrop(CupToDropFromTurretEnum requested)
{
    Configuration *configuration = currentConfiguration();
    Machine *machine = currentMachine();
    if (!configuration || !machine)
        return requested;
    MachineSettings *settings = configuration->machineSettings();
    if (!settings->cupDispenserSettings()->cupSwitch())
        return requested;
    if (!configuration->cupTypeInTurret(settings->cupTypeIdInTurretN(true))
        || !configuration->cupTypeInTurret(settings->cupTypeIdInTurretN(false)))
        return requested;
    // The bool selects the first turret when true; any request other than CupFromTurret1 is
    // handled as the second.
    bool const fromFirst = requested == CupFromTurret1;
    bool const requestedInError = fromFirst ? machine->isInErrorCupTurret1() : machine->isInErrorCupTurret2();
    bool const otherInError = fromFirst ? machine->isInErrorCupTurret2() : machine->isInErrorCupTurret1();
    int const requestedQuantity = configuration->maximumQuantityCupInTurretN(fromFirst);
    int const otherQuantity = configuration->maximumQuantityCupInTurretN(!fromFirst);
    // The replacement must hold at least the requested quantity: a faulty turret with 150 can be
    // replaced by one with 200 but not by one with 120. With both turrets in error the request
    // stays as it was.
    if (requestedInError && !otherInError && otherQuantity >= requestedQuantity)
        return fromFirst ? CupFromTurret2 : CupFromTurret1;
    return requested;
}

// Maps a product type to the group of texts that holds its names. Special products share the group
// of the beverages, and a type without a group gives an empty optional that the caller has to
// test.
std::optional<TypedString::StringType> Product::namesStringType(ProductType type)
{
    switch (type) {
    case BeverageType:
    case SpecialType:
        return TypedString::BeveragesNames;
    case SnackType:
        return TypedString::SnacksNames;
    case PromotionType:
        return TypedString::PromotionsNames;
    case CoffeeToGoType:
        return TypedString::CoffeeToGoNames;
    case UpsellingType:
        return TypedString::UpsellingNames;
    default:
        return std::nullopt;
    }
}
