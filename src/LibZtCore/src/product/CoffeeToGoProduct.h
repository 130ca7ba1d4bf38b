/*
 * Describes a coffee-to-go item for the machine's lists and for QML: it extends Product with a
 * planogram position, lid state, settling time, texts and nutrition data. The values are published
 * as Qt properties, and some of them also as model roles. Most setters are slots paired with a
 * change signal, so QML bindings and C++ callers use the same path. Figures that hold for a whole
 * kind of item are static functions and need no product. The nutritional entries are kept as
 * pointers, while the image sits in a DatabaseImage member that lives and dies with the product.
 */
#pragma once

#include "DatabaseImage.h"
#include "product/NutritionalInformation.h"
#include "product/Product.h"
#include "ztcore_export.h"

#include <QList>
#include <QQmlListProperty>
#include <QString>
#include <QUrl>

// An item that the attached coffee-to-go module hands out: a product held in one of its spirals, or a lid.
class ZTCORE_EXPORT CoffeeToGoProduct : public Product
{
    Q_OBJECT
    Q_PROPERTY(QString translatedName READ translatedName NOTIFY nameChanged)
    Q_PROPERTY(int erogationTime READ erogationTime WRITE setErogationTime NOTIFY erogationTimeChanged)
    Q_PROPERTY(QUrl nutritionalImage READ nutritionalImage WRITE setNutritionalImage NOTIFY nutritionalImageChanged)
    Q_PROPERTY(QString barCode READ barCode WRITE setBarCode NOTIFY barCodeChanged)
    Q_PROPERTY(int planogramId READ planogramId WRITE setPlanogramId NOTIFY planogramIdChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool isLid READ isLid WRITE setIsLid NOTIFY isLidChanged)
    Q_PROPERTY(int settlingTime READ settlingTime WRITE setSettlingTime NOTIFY settlingTimeChanged)
    Q_PROPERTY(QString ingredientsListString READ ingredientsListString WRITE setIngredientsListString NOTIFY
            ingredientsListStringChanged)
    Q_PROPERTY(QString allergenicsListString READ allergenicsListString WRITE setAllergenicsListString NOTIFY
            allergenicsListStringChanged)
    Q_PROPERTY(QQmlListProperty<NutritionalInformation> nutritionalInformations READ nutritionalInformations NOTIFY
            nutritionalInformationsChanged)
    Q_PROPERTY(LidType lidType READ lidType WRITE setLidType NOTIFY lidTypeChanged)
    Q_PROPERTY(int planogramToSpiralsOffset READ planogramToSpiralsOffset CONSTANT)
    Q_PROPERTY(int undefinedPlanogramId READ undefinedPlanogramId CONSTANT)
    Q_PROPERTY(int defaultLidSettlingTime READ defaultLidSettlingTime CONSTANT)
    Q_PROPERTY(int defaultSnackSettlingTime READ defaultSnackSettlingTime CONSTANT)
    Q_PROPERTY(int defaultSnackPlanogramId READ defaultSnackPlanogramId CONSTANT)

public:
    // The kinds of lid start at 0 and NoLid is -1, so compare with the names: read as a boolean,
    // NoLid would be true and DefaultLid false.
    enum LidType
    {
        NoLid = -1,
        DefaultLid = 0,
        CustomLid = 1
    };
    Q_ENUM(LidType)

    enum Roles
    {
        // The first role takes its number from the base list and the others are fixed at 501 to
        // 505. CustomCoffeeToGoRoles must stay outside that range, or two roles would share one
        // number.
        PlanogramIdRole = CustomCoffeeToGoRoles,
        CodeRole = 501,
        BarCodeRole = 502,
        NutritionalImageRole = 503,
        IsLidRole = 504,
        SettlingTime = 505
    };
    Q_ENUM(Roles)

    // The nutritional ids a coffee-to-go product carries, in load order.
    static QList<int> const NutritionalId;
    static QUrl const DefaultImage;

    CoffeeToGoProduct(QString const &name, QUrl const &image, QUrl const &dispensingImage, QObject *parent = nullptr);
    explicit CoffeeToGoProduct(QObject *parent = nullptr);
    // A QObject has no copy constructor, so a duplicate is made through this pointer form.
    CoffeeToGoProduct(CoffeeToGoProduct const *other, QObject *parent = nullptr);
    ~CoffeeToGoProduct() override;

    // data, setData and roleNames have to agree: a role missing from roleNames cannot be bound by
    // name in a QML delegate, even if data answers it.
    QVariant data(int role) const override;
    bool setData(QVariant const &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;
    QString translationRule() const override { return QStringLiteral("$User:CoffeeToGoProduct"); }
    ProductType productType() const override { return CoffeeToGoType; }
    QList<FailureCommonList::FailureID> possibleFailures() const override;
    using Product::copy;
    // The using-declaration above keeps Product's overload visible, which a copy declared here
    // would otherwise hide. The static type of the argument picks the overload, so a Product
    // pointer takes the base version.
    [[nodiscard]] bool copy(CoffeeToGoProduct const *other);
    void clear() override;
    int erogationTime() const override { return m_erogationTime; }
    // Invalid only while the coffee-to-go module is off and the product is unavailable.
    bool findInvalidString() override;
    int itemNumberOffset() const override { return 400; }
    bool possibleFailuresContainsThisId(FailureCommonList::FailureID id) const override;

    QUrl nutritionalImage() const { return m_nutritionalImage.url(); }
    // Points into this product, so the pointer is valid only as long as the product lives.
    DatabaseImage *nutritionalImageHandler() { return &m_nutritionalImage; }
    QString barCode() const { return m_barCode; }
    int planogramId() const { return m_planogramId; }
    QString code() const { return m_code; }
    bool isLid() const { return m_isLid; }
    int settlingTime() const { return m_settlingTime; }
    QString ingredientsListString() const { return m_ingredientsListString; }
    QString allergenicsListString() const { return m_allergenicsListString; }
    int defaultId() const { return m_defaultId; }
    LidType lidType() const { return m_lidType; }
    void setLidType(LidType type);
    void setDefaultId(int id);

    static constexpr int planogramToSpiralsOffset() { return 10; }
    // This differs from the -1 that m_planogramId starts with, so a test for one value does not
    // catch the other.
    static constexpr int undefinedPlanogramId() { return 65535; }
    static constexpr int defaultLidSettlingTime() { return 0; }
    // m_settlingTime starts with the same 25 as a literal of its own, so a change here has to be
    // made there too.
    static constexpr int defaultSnackSettlingTime() { return 25; }
    static constexpr int defaultSnackPlanogramId() { return 0; }

    QQmlListProperty<NutritionalInformation> nutritionalInformations();
    // The list is returned by value but its pointers are the product's own entries; callers must
    // not delete them.
    QList<NutritionalInformation *> nutritionalInformationList() const { return m_nutritionalInformations; }
    // Takes ownership.
    void addNutritionalInformation(NutritionalInformation *information);
    // Appends copies after the items held, silently.
    void copyNutritionalInformation(QList<NutritionalInformation *> const &informations);
    void clearNutritionalInformation();
    // Depends on dbId() at the moment of the call, so an address kept from before a change of id
    // no longer belongs to this product.
    QUrl nutritionalImageFromDatabaseUrl() const { return m_nutritionalImage.urlFromDatabaseProvider(dbId()); }

    // Has the form of a comparison for std::sort over product pointers.
    static bool planogramIdFromLeftToRight(CoffeeToGoProduct const *first, CoffeeToGoProduct const *second);

public slots:
    // The name with the spiral number shown to people; a lid shows its name alone.
    QString translatedName() const override;
    bool setErogationTime(int time);
    bool setIngredientsListString(QString const &text);
    bool setAllergenicsListString(QString const &text);
    bool setBarCode(QString const &barCode);
    bool setPlanogramId(int id);
    bool setNutritionalImage(QUrl const &url);
    bool setCode(QString const &code);
    bool setIsLid(bool lid);
    bool setSettlingTime(int time);

signals:
    void erogationTimeChanged();
    void ingredientsListStringChanged();
    void allergenicsListStringChanged();
    void nutritionalInformationsChanged();
    void barCodeChanged(QString barCode);
    void planogramIdChanged(int planogramId);
    void nutritionalImageChanged(QUrl url);
    void defaultIdChanged(int id);
    void codeChanged(QString code);
    void isLidChanged(bool lid);
    void settlingTimeChanged(int time);
    void labelChanged(QString label);
    // translatedName has this as its notify signal, so QML reads the shown name again only when it
    // is emitted.
    void nameChanged(QString name);
    void lidTypeChanged();

private:
    void init();

    int m_erogationTime = 10;
    DatabaseImage m_nutritionalImage;
    int m_planogramId = -1;
    bool m_isLid = false;
    // Kept apart from m_isLid: a new product starts with false and NoLid, which agree, and code
    // that changes one has to consider the other.
    LidType m_lidType = NoLid;
    QString m_barCode;
    QString m_ingredientsListString;
    QString m_allergenicsListString;
    QList<NutritionalInformation *> m_nutritionalInformations;
    int m_settlingTime = 25;
    int m_defaultId = -1;
    QString m_code;
};
