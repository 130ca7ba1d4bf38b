#pragma once

#include "DatabaseImage.h"
#include "product/Product.h"
#include "ztcore_export.h"

#include <QJsonObject>
#include <QList>
#include <QUrl>

class Canister;

// An extra offered next to a beverage: a coffee-to-go product or a dose of syrup. Stored as a product row whose
// data holds the kind's fields under "upselling"; switched on by the customer for one selection.
class ZTCORE_EXPORT AbstractUpsellingItem : public Product
{
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
    Q_PROPERTY(UpsellingType type READ type NOTIFY typeChanged)
    Q_PROPERTY(QUrl secondImageSource READ secondImageSource WRITE setSecondImageSource NOTIFY secondImageSourceChanged)
    Q_PROPERTY(bool isCTGLid READ isCTGLid WRITE setIsCTGLid NOTIFY isCTGLidChanged)

public:
    enum UpsellingType
    {
        Undefined = -1,
        CTG = 0,
        Syrup = 1
    };
    Q_ENUM(UpsellingType)

    enum Roles
    {
        SecondImageSourceRole = CustomUpsellingRoles
    };
    Q_ENUM(Roles)

    explicit AbstractUpsellingItem(QObject *parent = nullptr);
    AbstractUpsellingItem(AbstractUpsellingItem const *source, QObject *parent = nullptr);

    QVariant data(int role) const override;
    bool setData(QVariant const &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;
    QString translationRule() const override { return QStringLiteral("$User:UpsellingProduct"); }
    ProductType productType() const override { return Product::UpsellingType; }
    int itemNumberOffset() const override { return -1; }

    // Fills the kind's fields from the "upselling" object; the canisters are the configuration's.
    virtual void fillConcreteUpsellingData(QJsonObject const &upselling, QList<Canister *> const &canisters);
    using Product::copy;
    // A null source changes nothing; the kind's own fields come only from a source of the same type.
    virtual void copy(AbstractUpsellingItem const *source);
    virtual bool isCTGLid() const { return false; }
    virtual void setIsCTGLid(bool) { }

    bool isActive() const { return m_isActive; }
    void setIsActive(bool active);
    UpsellingType type() const { return m_type; }
    void setType(UpsellingType type);
    QUrl secondImageSource() const { return m_secondImage.url(); }
    void setSecondImageSource(QUrl const &url);
    DatabaseImage *secondImage() { return &m_secondImage; }
    QUrl secondImageFromDatabaseUrl() const { return m_secondImage.urlFromDatabaseProvider(dbId()); }

signals:
    void isActiveChanged();
    void typeChanged();
    void secondImageSourceChanged();
    void isCTGLidChanged();

private:
    DatabaseImage m_secondImage;
    bool m_isActive = false;
    UpsellingType m_type = Undefined;
};
