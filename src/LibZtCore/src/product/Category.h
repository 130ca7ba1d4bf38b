#pragma once

#include "DatabaseImage.h"
#include "banner/BannerManager.h"
#include "database/DatabaseObject.h"
#include "datamodels/ListModel.h"
#include "product/Product.h"
#include "ztcore_export.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

class Promotion;

// A page group of the catalogue: its products in display order on a grid of pages, its texts, pictures and
// kind, the products it currently shows, whether any of them can be sold, and why it cannot be used.
class ZTCORE_EXPORT Category : public DatabaseObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(QString translatedName READ translatedName NOTIFY titleChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString translatedDescription READ translatedDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString categoryTypeString READ categoryTypeString NOTIFY categoryTypeChanged)
    Q_PROPERTY(QUrl iconSource READ iconSource WRITE setIconSource NOTIFY iconSourceChanged)
    Q_PROPERTY(QUrl iconSelectedSource READ iconSelectedSource NOTIFY iconSourceChanged)
    Q_PROPERTY(QUrl imageSource READ imageSource WRITE setImageSource NOTIFY imageSourceChanged)
    Q_PROPERTY(QUrl logoSource READ logoSource WRITE setLogoSource NOTIFY logoSourceChanged)
    Q_PROPERTY(bool isDefault READ isDefault WRITE setIsDefault NOTIFY isDefaultChanged)
    Q_PROPERTY(bool isDisplayed READ isDisplayed WRITE setIsDisplayed NOTIFY isDisplayedChanged)
    Q_PROPERTY(bool isAvailable READ isAvailable NOTIFY isAvailableChanged)
    Q_PROPERTY(int numberOfProducts READ numberOfProducts NOTIFY productsIdChanged)
    Q_PROPERTY(int rows READ rows WRITE setRows NOTIFY rowsChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pageCountChanged)
    Q_PROPERTY(int categoryType READ categoryType WRITE setCategoryType NOTIFY categoryTypeChanged)
    Q_PROPERTY(ListModel *displayedProductsModel READ displayedProductsModel CONSTANT)
    Q_PROPERTY(QList<int> productsId READ productsId NOTIFY productsIdChanged)
    Q_PROPERTY(QStringList productsFailures READ productsFailures NOTIFY productsFailuresChanged)
    Q_PROPERTY(core::banner::BannerManager::Configuration bannerType READ bannerType WRITE setBannerType NOTIFY
            bannerTypeChanged)
    Q_PROPERTY(int bannerRedirectCategoryId READ bannerRedirectCategoryId WRITE setBannerRedirectCategoryId NOTIFY
            bannerRedirectCategoryIdChanged)

public:
    enum CategoryType
    {
        AnyType = 0,
        BeverageType = 1,
        ColdProductType = 2,
        FilterType = 3,
        RootType = 4,
        PromotionType = 5,
        CoffeeToGoType = 6,
        DirectSelection = 7,
        BestSeller = 8
    };
    Q_ENUM(CategoryType)

    // The technician editor's answer to whether a category may be shown.
    enum DisplayCategoryError
    {
        NoError = 0,
        AlreadyDisplayed = 1,
        LayoutFull = 2,
        RootAlreadyPresent = 3,
        SubLayoutFull = 4,
        SiblingDisplayed = 5
    };
    Q_ENUM(DisplayCategoryError)

    explicit Category(QObject *parent = nullptr);
    // A category object of the display document.
    Category(QJsonObject const &json, QObject *parent);

    QString title() const { return m_title; }
    QString translatedName() const;
    QString description() const { return m_description; }
    QString translatedDescription() const;
    QString categoryTypeString() const;
    QUrl iconSource() const { return m_iconSource; }
    QUrl iconSelectedSource() const;
    QUrl imageSource() const { return m_image.url(); }
    QUrl logoSource() const { return m_logo.url(); }
    QString imageHash() const { return m_imageHash; }
    bool isDefault() const { return m_isDefault; }
    bool isDisplayed() const { return m_isDisplayed; }
    int numberOfProducts() const { return m_productsId.size(); }
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    int pageCount() const { return m_pageCount; }
    int categoryType() const { return m_categoryType; }
    ListModel *displayedProductsModel() const { return m_pDisplayedProductsModel; }
    QList<int> productsId() const { return m_productsId; }
    QStringList productsFailures() const { return m_productsFailures; }
    core::banner::BannerManager::Configuration bannerType() const { return m_bannerType; }
    int bannerRedirectCategoryId() const { return m_bannerRedirectCategoryId; }
    // rows x columns for a best-seller category, else -1.
    int productsLimit() const;
    Q_INVOKABLE bool oneOf(QList<int> const &types) const { return types.contains(m_categoryType); }

    void setImageHash(QString const &hash) { m_imageHash = hash; }
    // The universal identifier of the category's details, when it has one.
    std::optional<QString> const &uuid() const { return m_uuid; }
    void setUuid(std::optional<QString> const &uuid) { m_uuid = uuid; }
    DatabaseImage *imageHandler() { return &m_image; }
    DatabaseImage *logoHandler() { return &m_logo; }
    void setBannerType(core::banner::BannerManager::Configuration bannerType);
    void setBannerRedirectCategoryId(int id);

    // Duplicates are kept.
    void addProductId(int id);
    void clearId(int id);
    void clearIds();

    bool isAvailable() const;
    bool isBeverageAvailable() const;
    bool isPromotionAvailableForSelectedProductType(Product::ProductType type) const;

    void fillProductFailuresWithActiveFailures();
    void fillPromotionFailures(Promotion *promotion);

    QJsonObject json() const;
    void setFromJson(QJsonObject const &json);
    // The category display document of a configuration.
    static QString dbJson(QList<Category *> const &categories, int rows, int columns, bool enabled);
    // New categories (children of the parent) read from a display document; the out-parameters may be null.
    static QList<Category *> fromDbJson(
        QString const &text, QObject *parent, int *rows = nullptr, int *columns = nullptr, bool *enabled = nullptr);

    void copy(Category const *other);
    bool operator==(Category const &other) const;

public slots:
    void setTitle(QString const &title);
    void setDescription(QString const &description);
    void setIconSource(QUrl const &url);
    void setImageSource(QUrl const &url, bool force);
    void setImageSource(QUrl const &url);
    void setLogoSource(QUrl const &url);
    void setIsDefault(bool isDefault);
    void setIsDisplayed(bool isDisplayed);
    void setPageCount(int pageCount);
    void setRows(int rows);
    void setColumns(int columns);
    void setCategoryType(int categoryType);
    // Shows the category's products, taken from the list by id; an id without a product shows a placeholder.
    void setDisplayedProducts(QList<Product *> products);
    void updatePagesCount();
    void fillUnavailableProductsFailures();

signals:
    void titleChanged(QString title);
    void descriptionChanged(QString description);
    void iconSourceChanged(QUrl url);
    void imageSourceChanged(QUrl url);
    void logoSourceChanged();
    void isDefaultChanged(bool isDefault);
    void productsIdChanged();
    void rowsChanged(int rows);
    void columnsChanged(int columns);
    void isDisplayedChanged(bool isDisplayed);
    void isAvailableChanged();
    void pageCountChanged(int pageCount);
    void categoryTypeChanged(int categoryType);
    void productsFailuresChanged(QStringList failures);
    void bannerTypeChanged();
    void bannerRedirectCategoryIdChanged();

private:
    void connectPageCount();
    void appendFailure(QString const &text);
    // Products of the rows; placeholders included.
    QList<Product *> displayedProducts() const;

    QList<int> m_productsId;
    QString m_title;
    QString m_description;
    QUrl m_iconSource;
    QString m_imageHash;
    std::optional<QString> m_uuid;
    bool m_isDefault = false;
    int m_rows = 2;
    int m_columns = 5;
    bool m_isDisplayed = false;
    int m_pageCount = 0;
    int m_categoryType = AnyType;
    DatabaseImage m_image;
    DatabaseImage m_logo;
    ListModel *m_pDisplayedProductsModel;
    QStringList m_productsFailures;
    QStringList m_activeFailureTexts;
    core::banner::BannerManager::Configuration m_bannerType = core::banner::BannerManager::NONE;
    int m_bannerRedirectCategoryId = -1;
    // The placeholders shown for ids without a product; children of the category.
    QList<QPointer<Product>> m_placeholders;
};
