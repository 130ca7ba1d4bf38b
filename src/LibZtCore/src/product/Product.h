/*
 * Holds the state that the kinds of product share and answers with defaults that a subclass
 * overrides where it differs. QML can reach this state through the properties with their notify
 * signals, or through data() and setData() with the numbered roles. Prices sit in one table,
 * m_prices: the displayed total comes from a chain of virtual getters that starts at
 * currentBasePrice(), and edits can be staged as candidates before they are merged. Images are
 * members handed out by address, while the playlist is held through a weak pointer and can
 * disappear during the product's life.
 */
#pragma once

#include "DatabaseImage.h"
#include "FailureCommonList.h"
#include "media/VideoPlaylist.h"
#include "product/BeveragePrice.h"
#include "product/ProductListItem.h"
#include "translation/TypedString.h"
#include "ztcore_export.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <memory>
#include <optional>

// Base of every sellable item: images, display and availability flags, prices, item numbers, attributes,
// the dispensing playlist, the failures that stop it and the roles the QML lists read.
class ZTCORE_EXPORT Product : public ProductListItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(DatabaseImage *mainImageHandler READ mainImageHandler CONSTANT)
    Q_PROPERTY(QUrl dispensingImage READ dispensingImage WRITE setDispensingImage NOTIFY dispensingImageChanged)
    Q_PROPERTY(DatabaseImage *dispensingImageHandler READ dispensingImageHandler CONSTANT)
    Q_PROPERTY(DatabaseImage *additionalImage READ additionalImage NOTIFY additionalImageChanged)
    Q_PROPERTY(bool isDisplayed READ isDisplayed NOTIFY isDisplayedChanged)
    Q_PROPERTY(bool isAvailable READ isAvailable WRITE setIsAvailable NOTIFY isAvailableChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY isAvailableChanged)
    Q_PROPERTY(bool isFake READ isFake NOTIFY isFakeChanged)
    Q_PROPERTY(bool hasMultipleProducts READ hasMultipleProducts NOTIFY hasMultipleProductsChanged)
    Q_PROPERTY(QString isInvalidString READ isInvalidString NOTIFY isInvalidStringChanged)
    Q_PROPERTY(QString priceDisplayed READ priceDisplayed NOTIFY priceChanged)
    Q_PROPERTY(QString priceValue READ priceValue NOTIFY priceChanged)
    Q_PROPERTY(QString normalFormattedVendPrice READ normalFormattedVendPrice NOTIFY priceChanged)
    Q_PROPERTY(QString cashlessPrice READ cashlessPrice NOTIFY priceChanged)
    Q_PROPERTY(QString cashlessPrice2 READ cashlessPrice2 NOTIFY priceChanged)
    Q_PROPERTY(VideoPlaylist *playlist READ playlist NOTIFY videosChanged)
    Q_PROPERTY(bool hasStopFeature READ hasStopFeature WRITE setHasStopFeature NOTIFY hasStopFeatureChanged)
    Q_PROPERTY(int productAttributeRole READ productAttributeRole WRITE setProductAttributeRole NOTIFY
            productAttributeRoleChanged)
    Q_PROPERTY(QStringList productAttributeStringList READ productAttributeStringList CONSTANT)
    Q_PROPERTY(int itemNumber READ itemNumber WRITE setItemNumber NOTIFY itemNumberChanged)
    Q_PROPERTY(int productItemNumberOffset READ itemNumberOffset CONSTANT)
    Q_PROPERTY(
        int candidateItemNumber READ candidateItemNumber WRITE setCandidateItemNumber NOTIFY candidateItemNumberChanged)
    Q_PROPERTY(
        int PA6CustomProductId READ PA6CustomProductId WRITE setPA6CustomProductId NOTIFY PA6CustomProductIdChanged)
    Q_PROPERTY(QString PA6CustomProductIdString READ PA6CustomProductIdString WRITE setPA6CustomProductIdString NOTIFY
            PA6CustomProductIdStringChanged)
    Q_PROPERTY(ProductType productType READ productType CONSTANT)
    Q_PROPERTY(int selectionNumber READ selectionNumber WRITE setSelectionNumber NOTIFY selectionNumberChanged)
    Q_PROPERTY(int firstProductId READ firstProductId WRITE setFirstProductId NOTIFY firstProductIdChanged)
    Q_PROPERTY(int secondProductId READ secondProductId WRITE setSecondProductId NOTIFY secondProductIdChanged)
    Q_PROPERTY(int thirdProductId READ thirdProductId WRITE setThirdProductId NOTIFY thirdProductIdChanged)
    Q_PROPERTY(int productIdNotFound READ productIdNotFound CONSTANT)
    Q_PROPERTY(int getTotalPrice READ totalPrice NOTIFY priceChanged)
    Q_PROPERTY(int offlinePrice READ offlinePrice NOTIFY priceChanged)
    Q_PROPERTY(int ownCupDiscount READ ownCupDiscount NOTIFY discountsChanged)

public:
    // The values are written out so that inserting a kind can't renumber the others. A subclass
    // reports its kind by overriding productType(); without that override it counts as AnyType,
    // not as NoProductType.
    enum ProductType
    {
        NoProductType = -1,
        AnyType = 0,
        BeverageType = 1,
        SnackType = 2,
        SpecialType = 3,
        PromotionType = 4,
        CoffeeToGoType = 5,
        UpsellingType = 6
    };
    Q_ENUM(ProductType)

    enum Roles
    {
        // Values run on from 0, so IsEnabledRole is 17 and a new shared role goes after it, below
        // 100. They aren't offset by Qt::UserRole, which means that 0 is also the number of
        // Qt::DisplayRole.
        DbIdRole = 0,
        NameRole,
        TranslatedNameRole,
        ImageRole,
        DispensingImageRole,
        AdditionalImageRole,
        IsFakeRole,
        IsDisplayedRole,
        IsAvailableRole,
        IsValidRole,
        PriceRole,
        CashlessPriceRole,
        IsInvalidStringRole,
        PlaylistRole,
        HasStopFeatureRole,
        ProductAttributeRole,
        ProductTypeRole,
        IsEnabledRole,
        // From here each Custom value opens a block of one hundred numbers, which keeps the roles
        // of different kinds apart. The sub-product roles 401 to 406, for example, lie in the
        // block that CustomPromotionRoles opens at 400.
        CustomRoles = 100,
        CustomSnackRoles = 200,
        CustomSpecialRoles = 300,
        CustomPromotionRoles = 400,
        FirstProductRole = 401,
        SecondProductRole = 402,
        ThirdProductRole = 403,
        FirstProductTypeRole = 404,
        SecondProductTypeRole = 405,
        ThirdProductTypeRole = 406,
        CustomCoffeeToGoRoles = 500,
        CustomUpsellingRoles = 600
    };
    Q_ENUM(Roles)

    enum ProductAttribute
    {
        // Each value is one bit, so several attributes fit in one int: Vegetarian with LowSalt is
        // 1 | 4 = 5. A name's place in ProductAttributeStringList is its bit number, so
        // GlutenFree, 128 or bit 7, belongs at index 7. Reordering either side alone would break
        // the match.
        Vegetarian = 1,
        SaltySnacks = 2,
        LowSalt = 4,
        Energetic = 8,
        SweetSnacks = 16,
        Biologic = 32,
        Dietetic = 64,
        GlutenFree = 128
    };
    Q_ENUM(ProductAttribute)

    enum CupToDropFromTurretEnum
    {
        CupFromTurret1 = 1,
        CupFromTurret2 = 2
    };
    Q_ENUM(CupToDropFromTurretEnum)

    // The link row of a product: playlist, recipes, item number and PA6 id.
    struct BeverageLinkRecipe
    {
        // The defaults mean no playlist and no item number, since -1 is used for both, whereas the
        // PA6 id starts at 0. They agree with the initial values of m_itemNumber and
        // m_PA6CustomProductId.
        int idPlaylist = -1;
        QString idRecipesList;
        int itemNumber = -1;
        int pa6CustomProductId = 0;
    };

    // The attribute names in bit order.
    static QStringList const ProductAttributeStringList;
    static QUrl const EmptyRecipeImage;

    explicit Product(QObject *parent = nullptr);
    Product(QString const &name, QUrl const &image, QUrl const &dispensingImage, QObject *parent = nullptr);
    ~Product() override;

    // Roles
    QVariant data(int role) const override;
    bool setData(QVariant const &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

    QString translationRule() const override;
    using ProductListItem::setName;
    // Declaring this override hides the setName overloads inherited from ProductListItem; the
    // using declaration next to it keeps them callable on a Product.
    bool setName(QString const &name) override;
    Q_INVOKABLE virtual bool customizationAvailable() const { return true; }
    virtual ProductType productType() const { return AnyType; }
    bool oneOf(QList<Product::ProductType> const &types) const;

    // Images
    QUrl image() const { return m_mainImage.url(); }
    // Passes the url to the image handler and emits nothing itself. The getter reads the handler
    // too, so no second copy of the url has to be kept in step.
    void setImage(QUrl const &url) { m_mainImage.setUrl(url); }
    QUrl dispensingImage() const { return m_dispensingImage.url(); }
    void setDispensingImage(QUrl const &url) { m_dispensingImage.setUrl(url); }
    // Points into this object, so the caller must not delete it or keep it longer than the
    // product. The property is CONSTANT because the address stays the same even when the image
    // behind it changes.
    DatabaseImage *mainImageHandler() { return &m_mainImage; }
    DatabaseImage *dispensingImageHandler() { return &m_dispensingImage; }
    DatabaseImage *additionalImage() { return &m_additionalImage; }
    QString imageHash() const { return m_imageHash; }
    void setImageHash(QString const &hash) { m_imageHash = hash; }

    // Flags
    bool isDisplayed() const { return m_isDisplayed; }
    bool setIsDisplayed(bool displayed);
    // Virtual, so the answer of a subclass can differ from the stored m_available flag. Code that
    // needs the effective state should call this method and not rely on the value last passed to
    // setIsAvailable().
    virtual bool isAvailable() const;
    bool setIsAvailable(bool available);
    bool isEnabledForQrCode() const { return m_enabledForQrCode; }
    bool setIsEnabledForQrCode(bool enabled);
    // The isValid property is notified by isAvailableChanged. A subclass that computes validity
    // must emit that signal when the result changes, or QML bindings keep the old value.
    virtual bool isValid() const { return true; }
    // Derived from the sign of the database id and not stored: -1 is fake, 0 and 7 are not. A
    // change of id across zero therefore changes this property as well, and isFakeChanged has to
    // be emitted for bindings to follow.
    bool isFake() const { return dbId() < 0; }
    virtual bool hasMultipleProducts() const { return false; }
    QString isInvalidString() const { return m_isInvalidString; }
    bool setIsInvalidString(QString const &text);
    virtual bool findInvalidString();
    bool hasStopFeature() const { return m_hasStopFeature; }
    bool setHasStopFeature(bool on);
    Q_INVOKABLE QString statusInfo() const;
    virtual int erogationTime() const { return 10; }

    // Item numbers and attributes
    int itemNumber() const { return m_itemNumber; }
    bool setItemNumber(int itemNumber);
    // Called by name by the EVA-DTS report (PA101), as normalVendPrice (PA102).
    Q_INVOKABLE QString itemNumberString() const { return QString::number(m_itemNumber); }
    // Exposed to QML as a CONSTANT property, so an override must return the same value for the
    // whole life of the object; bindings are not told of a change.
    virtual int itemNumberOffset() const { return -1; }
    int candidateItemNumber() const { return m_candidateItemNumber; }
    bool setCandidateItemNumber(int itemNumber);
    int PA6CustomProductId() const { return m_PA6CustomProductId; }
    void setPA6CustomProductId(int id);
    QString PA6CustomProductIdString() const { return m_PA6CustomProductIdString; }
    void setPA6CustomProductIdString(QString const &text);
    int productAttributeRole() const { return m_productAttributeRole; }
    bool setProductAttributeRole(int attributes);
    QStringList productAttributeStringList() const { return ProductAttributeStringList; }
    Q_INVOKABLE bool isProductAttributeSet(QString const &attribute) const;
    int selectionNumber() const { return m_selectionNumber; }
    bool setSelectionNumber(int number);
    // The three getters read fixed positions of one vector, and at() requires the index to exist.
    // m_subProductIds must therefore keep at least three entries, also after a reset or a copy.
    int firstProductId() const { return m_subProductIds.at(0); }
    int secondProductId() const { return m_subProductIds.at(1); }
    int thirdProductId() const { return m_subProductIds.at(2); }
    // Slots are counted from 0 here, so the first product is index 0 and the third is index 2.
    bool setFirstProductId(int id) { return setSubProductId(0, id); }
    bool setSecondProductId(int id) { return setSubProductId(1, id); }
    bool setThirdProductId(int id) { return setSubProductId(2, id); }
    // The same -1 that fills m_subProductIds at the start, so a slot that was never set compares
    // equal to productIdNotFound().
    static constexpr int productIdNotFound() { return -1; }
    // The kind of translated string that names products of that kind; none for a kind without names.
    static std::optional<TypedString::StringType> namesStringType(ProductType type);
    virtual QVector<int> menuIds(bool all = false) const;
    bool hasNutritionalImage() const { return m_hasNutritionalImage; }
    // Optional universal identifier; none when not set.
    std::optional<QString> const &uuid() const { return m_uuid; }
    void setUuid(std::optional<QString> const &uuid) { m_uuid = uuid; }
    void setHasNutritionalImage(bool present) { m_hasNutritionalImage = present; }

    // Videos
    VideoPlaylist *playlist() const { return m_pPlaylist; }
    bool setVideoPlaylist(VideoPlaylist *playlist);
    void addVideoPlaylist(VideoPlaylist *playlist);
    // Looks in the separate name list and not in the playlist, so m_videoNames has to be refreshed
    // whenever the playlist changes. The match is on the whole name and is case sensitive.
    Q_INVOKABLE bool hasVideos(QString const &name) const { return m_videoNames.contains(name); }
    [[nodiscard]] virtual bool updateBasedOnBeverageLinkRecipe(
        BeverageLinkRecipe const *link, QList<VideoPlaylist *> const &playlists, QList<QObject *> const &recipes);

    // Failures
    virtual QList<FailureCommonList::FailureID> possibleFailures() const { return {}; }
    virtual void updatePossibleFailures() { }
    virtual bool ignoreFailure(FailureCommonList::FailureID) const { return false; }
    // The base answers false without consulting possibleFailures(). A subclass that returns
    // failures there must override this method too, or the two will contradict each other.
    Q_INVOKABLE virtual bool possibleFailuresContainsThisId(FailureCommonList::FailureID) const { return false; }
    Q_INVOKABLE QList<FailureCommonList::FailureID> activeFailures() const;
    Q_INVOKABLE QString failuresString() const;

    // Status and copies
    void setStatus(DatabaseObject::Status status) override;
    // Products can't be copied by assignment or copy constructor, because QObject forbids it;
    // state is carried over through this method. The result must be checked, as the compiler is
    // asked to warn when it is dropped.
    [[nodiscard]] virtual bool copy(Product const *other);
    virtual void clear();

    // Prices
    BeveragePrice const &prices() const { return m_prices; }
    // The table itself, for the saver that gives new entries their row ids.
    BeveragePrice *editablePrices() { return &m_prices; }
    // An argument of the enum type selects this overload and a plain int selects the invokable one
    // below, since C++ doesn't turn an int into an enum implicitly. The type of the first argument
    // thus decides how its number is understood.
    int price(BeveragePrice::Price::PaymentType paymentType, int userGroup, int priceList, int timeBand) const;
    int executiveLine(BeveragePrice::Price::PaymentType paymentType, int userGroup, int priceList, int timeBand) const;
    // The same for the price pages, with the payment settings' numbers.
    Q_INVOKABLE int price(int paymentType, int userGroup, int priceList, int timeBand) const;
    Q_INVOKABLE int executiveLine(int paymentType, int userGroup, int priceList, int timeBand) const;
    Q_INVOKABLE int currentBasePrice() const;
    // Start of the price chain: totalPrice() calls this method, and priceDisplayed() and
    // priceValue() format that total. With a base price of 150 and no overrides, the starting,
    // offline and total prices are all 150.
    virtual int startingPrice() const { return currentBasePrice(); }
    // Goes straight to currentBasePrice(), so overriding startingPrice() or totalPrice() leaves
    // the offline price as it was. A subclass that adds to its price has to decide on both.
    virtual int offlinePrice() const { return currentBasePrice(); }
    // Reported on its own and not subtracted in the base totalPrice(). It has its own notify
    // signal, discountsChanged, so emitting priceChanged doesn't refresh it in QML.
    virtual int ownCupDiscount() const { return 0; }
    virtual int totalPrice() const { return startingPrice(); }
    Q_INVOKABLE virtual int normalVendPrice() const;
    virtual int cashlessBasePrice(BeveragePrice::Price::PaymentType paymentType) const;
    int computePriceLine() const;
    // Kept virtual beside the non-virtual computePriceLine(), so a subclass can choose another
    // line and still call the base computation.
    virtual int currentExecutiveLine() const { return computePriceLine(); }
    QList<int> executiveLinesForAllTimebands() const;
    static QList<int> checkProductExecutiveLinesWithUpsellingItems(
        QList<int> const &productLines, QList<Product *> const &upsellingItems);
    Q_INVOKABLE static QString formatPrice(int price, bool withCurrency);
    QString priceDisplayed() const { return formatPrice(totalPrice(), true); }
    QString priceValue() const { return formatPrice(totalPrice(), false); }
    QString normalFormattedVendPrice() const { return formatPrice(normalVendPrice(), true); }
    // Formats cashlessBasePrice() and bypasses totalPrice(), so whatever a subclass adds to its
    // total appears here only if it overrides cashlessBasePrice() as well.
    QString cashlessPrice() const { return formatPrice(cashlessBasePrice(BeveragePrice::Price::CashLess1), true); }
    QString cashlessPrice2() const { return formatPrice(cashlessBasePrice(BeveragePrice::Price::CashLess2), true); }
    void setPrices(BeveragePrice const &prices);
    Q_INVOKABLE bool setOrAddPrice(
        int paymentType, int userGroup, int priceList, int timeBand, int price, int executiveLine);
    Q_INVOKABLE int removePrice(int paymentType, int userGroup, int priceList, int timeBand, int appliedProductType);
    void applyPriceFactor(float factor);
    // Stages a price among the candidates of m_prices. mergeCandidatePriceWithPrice() then applies
    // what was staged, and clearCandidatePrice() is the way to abandon it.
    Q_INVOKABLE void addCandidatePrice(
        int price, int executiveLine, int paymentType, int userGroup, int priceList, int timeBand);
    Q_INVOKABLE void clearCandidatePrice();
    // Tests only whether a candidate exists and doesn't compare its price with the current one.
    Q_INVOKABLE bool hasModifyPrice() const { return !m_prices.candidates().isEmpty(); }
    Q_INVOKABLE bool mergeCandidatePriceWithPrice();
    // Lets outside code announce a change it made through editablePrices(), which hands out the
    // table without any notification. One call is enough after a batch of edits.
    void emitPriceChanged() { emit priceChanged(); }
    // A combination of payment type, user group, price list and time band, each a concrete value.
    struct PriceCombination
    {
        // All four fields are plain ints without defaults, so fill in each one and keep the order,
        // which is that of price(). In {1, 2, 3, 4} the user group is 2 and the time band 4;
        // swapped values would still compile.
        int paymentType;
        int userGroup;
        int priceList;
        int timeBand;
    };
    // Gives the price to each combination with the executive line that executiveLine() gives it, as one
    // addCandidatePrice and mergeCandidatePriceWithPrice each would, with one change notification for all.
    // A combination holding an ALL or invalid value is skipped; the count of the combinations set is returned.
    int setPriceOfCombinations(int price, QVector<PriceCombination> const &combinations);

    // The turret to drop a cup from, given the requested one.
    static CupToDropFromTurretEnum processCupToDrop(CupToDropFromTurretEnum requested);

    // EVA-DTS fields
    // The text of the report's extractor for this product; "0" without one.
    Q_INVOKABLE QString evadtsValue(QString const &elementName) const;
    QDateTime lastErogationTime() const;
    Q_INVOKABLE QString lastErogationTimeToString() const;
    // Vends of a cashless device (1 or 2, any device otherwise) in one price-list quarter; 0 on failure.
    static qint64 getLa1CashlessSplitStatistics(int productId, bool resettable, int device, int quarter);

public slots:
    // Called by name by the EVA-DTS report with the dictionary's integer arguments (PA601, LA103 to LA105).
    QString PA601itemNumberString() const;
    // Slots called by name are looked up at run time through Qt's meta-object. Renaming one or
    // changing its parameter types still compiles, but the call then no longer finds it.
    QString getLA103PriceField(int paymentDevice, int pricelist) const;
    // Vends since the last reset (resettable 1) or since initialisation (0) for the price-list quarter and the
    // device (0 the coin mechanism, 1 and 2 the cashless devices); empty text on failure.
    QString getLAProductVends(int resettable, int pricelistsQuarter, int device) const;
    // The same for the first (1) or second (2) cashless device alone; 0 on failure.
    int getLAProductsVendCashLess1_2(int resettable, int pricelistsQuarter, int device) const;

    // The availability of a product this one contains changed.
    virtual void onAvailableChanged(bool) { }
    void onDataChanged(int role);

signals:
    void imageChanged(QUrl url);
    void dispensingImageChanged();
    void additionalImageChanged();
    void isDisplayedChanged(bool displayed);
    void isAvailableChanged(bool available);
    void mulitipleFailures();
    void isFakeChanged();
    void isEnabledChanged();
    // Notifies the total, offline, normal vend and cashless price properties together, so one
    // emission makes QML read all of them again.
    void priceChanged();
    void discountsChanged();
    void videosChanged();
    void isInvalidStringChanged();
    void hasStopFeatureChanged();
    void hasMultipleProductsChanged();
    void subProductAvailabilityChanged(int subProductId, bool available);
    void itemNumberChanged();
    void candidateItemNumberChanged();
    void PA6CustomProductIdChanged();
    void PA6CustomProductIdStringChanged();
    void productAttributeRoleChanged();
    void selectionNumberChanged();
    void firstProductIdChanged();
    void secondProductIdChanged();
    void thirdProductIdChanged();

private:
    void init();
    // -1 after a logged failure.
    static qint64 cashlessSplitVends(int productId, bool resettable, int device, int quarter);
    // Shared by the three public setters; index must be 0, 1 or 2 to match the slots that the
    // getters read.
    bool setSubProductId(int index, int id);

    DatabaseImage m_mainImage;
    QString m_imageHash;
    DatabaseImage m_dispensingImage;
    DatabaseImage m_additionalImage;
    // A new product starts hidden although m_available starts true, so it has to be displayed
    // explicitly.
    bool m_isDisplayed = false;
    bool m_available = true;
    // Becomes null by itself when the playlist is destroyed elsewhere, so callers of playlist()
    // must expect a null pointer even after one was set.
    QPointer<VideoPlaylist> m_pPlaylist;
    // QPointer never deletes its target, so ownership has to be recorded separately. Whenever the
    // pointer is replaced this flag must be updated with it, or a playlist could leak or be
    // deleted while someone else owns it.
    bool m_ownsPlaylist = false;
    bool m_hasStopFeature = false;
    QStringList m_videoNames;
    QString m_isInvalidString;
    BeveragePrice m_prices;
    bool m_enabledForQrCode = true;
    // -1 stands for no item number. itemNumberString() doesn't treat it specially and returns the
    // text "-1".
    int m_itemNumber = -1;
    int m_candidateItemNumber = -1;
    int m_PA6CustomProductId = 0;
    QString m_PA6CustomProductIdString;
    int m_productAttributeRole = 0;
    bool m_hasNutritionalImage = false;
    // Keeps an identifier that was never set distinct from one that is set but empty.
    std::optional<QString> m_uuid;
    int m_selectionNumber = -1;
    QVector<int> m_menuIds { -1, -1, -1 };
    QVector<int> m_subProductIds { -1, -1, -1 };
};
