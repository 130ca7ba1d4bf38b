/*
 * Declares a list item for a canister ingredient that serves both QML, through properties and
 * invokables, and list models, through roles. Simple values are members with change signals, the
 * image is delegated to an embedded DatabaseImage, and the nutritional entries are separate
 * objects kept by pointer. Status handling is overridden so that data changes feed into it.
 */
#pragma once

#include "DatabaseImage.h"
#include "product/NutritionalInformation.h"
#include "product/ProductListItem.h"
#include "recipes/Canister.h"
#include "ztcore_export.h"

#include <QList>
#include <QQmlListProperty>
#include <QStringList>
#include <QUrl>

// The ingredient a canister holds, as the customer sees it: kind, name, image, ingredient and allergen texts
// and nutritional values.
class ZTCORE_EXPORT CanisterProduct : public ProductListItem
{
    Q_OBJECT
    Q_PROPERTY(Canister::LogicalCanisterId type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString readableType READ readableType NOTIFY typeChanged)
    Q_PROPERTY(QStringList logicalIdsToType READ logicalIdsToType CONSTANT)
    Q_PROPERTY(QUrl image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(QString ingredientsListString READ ingredientsListString WRITE setIngredientsListString NOTIFY
            ingredientsListStringChanged)
    Q_PROPERTY(QString allergenicsListString READ allergenicsListString WRITE setAllergenicsListString NOTIFY
            allergenicsListStringChanged)
    Q_PROPERTY(QQmlListProperty<NutritionalInformation> nutritionalInformations READ nutritionalInformations NOTIFY
            nutritionalInformationsChanged)

public:
    // Numbering starts at 0 rather than at Qt::UserRole, so the values overlap Qt's built-in
    // roles: DbIdRole equals Qt::DisplayRole. Inserting a role in the middle shifts the numbers of
    // those after it.
    enum Roles
    {
        DbIdRole = 0,
        TypeRole,
        ReadableTypeRole,
        NameRole,
        TranslatedNameRole,
        ImageRole,
        IngredientsListStringRole,
        AllergenicsListStringRole
    };
    Q_ENUM(Roles)

    explicit CanisterProduct(QObject *parent = nullptr);
    CanisterProduct(CanisterProduct const *source, QObject *parent);
    ~CanisterProduct() override;

    QVariant data(int role) const override;
    bool setData(QVariant const &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;
    QString translationRule() const override { return QStringLiteral("$User:Ingredients"); }

    Canister::LogicalCanisterId type() const { return m_type; }
    bool setType(Canister::LogicalCanisterId type);
    QString readableType() const { return Canister::LogicalIdToString(m_type); }
    static QStringList logicalIdsToType();
    using ProductListItem::setName;
    bool setName(QString const &name) override;
    QUrl image() const { return m_image.url(); }
    void setImage(QUrl const &url) { m_image.setUrl(url); }
    // Points to a member, so it must not be deleted and is valid only as long as the product.
    DatabaseImage *imageHandler() { return &m_image; }
    // Derived from the database id at each call, so it can differ from image(), which returns the
    // URL currently set.
    Q_INVOKABLE QUrl imageFromDatabaseUrl() const { return m_image.urlFromDatabaseProvider(dbId()); }
    QString ingredientsListString() const { return m_ingredientsListString; }
    bool setIngredientsListString(QString const &text);
    QString allergenicsListString() const { return m_allergenicsListString; }
    bool setAllergenicsListString(QString const &text);

    // Gives QML direct access to the member list. Changes made through it bypass
    // addNutritionalInformation(), and with it the parenting and the signal.
    QQmlListProperty<NutritionalInformation> nutritionalInformations();
    // The returned list is a copy, but its pointers refer to the product's own entries and dangle
    // once those are deleted.
    QList<NutritionalInformation *> nutritionalInformationList() const { return m_nutritionalInformations; }
    // The product becomes the parent.
    void addNutritionalInformation(NutritionalInformation *information);
    [[nodiscard]] Q_INVOKABLE bool deleteNutrionalInformation(NutritionalInformation *information);
    Q_INVOKABLE void clearNutritionalInformation();
    void copyNutritionalInformation(QList<NutritionalInformation *> const &informations);
    // Sends no nutritionalInformationsChanged itself.
    Q_INVOKABLE void setNutritionalInformationValueById(int id, int value);

    void setStatus(DatabaseObject::Status status) override;
    Q_INVOKABLE void clear();
    // False only for a null source, which leaves the product untouched.
    [[nodiscard]] bool copy(CanisterProduct const *source);

public slots:
    void onDataChanged();
    // Lets callers announce edits made inside entries, which the list itself does not notice.
    void emitNutritionalInformationsChanged() { emit nutritionalInformationsChanged(); }

signals:
    void typeChanged();
    void imageChanged(QUrl url);
    void ingredientsListStringChanged();
    void allergenicsListStringChanged();
    void nutritionalInformationsChanged();

private:
    void init();
    void connectSignals();

    Canister::LogicalCanisterId m_type = Canister::NoCanister;
    DatabaseImage m_image;
    QString m_ingredientsListString;
    QString m_allergenicsListString;
    // Entries added through addNutritionalInformation() are non-null children of this product.
    QList<NutritionalInformation *> m_nutritionalInformations;
};
