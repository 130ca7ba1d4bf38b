#pragma once

#include "datamodels/AbstractListItem.h"
#include "ztcore_export.h"

#include <QObject>
#include <QString>
#include <QUrl>

// A size of cup the customer can choose or a recipe is made for; its quantity is in fluid ounces.
class ZTCORE_EXPORT CupType : public AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QUrl iconSource READ iconSource WRITE setIconSource NOTIFY iconSourceChanged)
    Q_PROPERTY(int maximumQuantity READ maximumQuantity WRITE setMaximumQuantity NOTIFY maximumQuantityChanged)
    Q_PROPERTY(QString translatedName READ translatedName NOTIFY nameChanged)
    Q_PROPERTY(int maximumQuantityMl READ maximumQuantityMl NOTIFY maximumQuantityChanged)

public:
    // Roles of a cup type in a list model.
    enum Roles
    {
        IdRole = 0,
        NameRole,
        TranslatedNameRole,
        IconSourceRole,
        MaximumQuantityRole,
        MaximumQuantityMlRole
    };
    Q_ENUM(Roles)

    explicit CupType(QObject *parent = nullptr);
    CupType(QString const &name, int maximumQuantity, QObject *parent = nullptr);

    QString const &name() const { return m_name; }
    QUrl const &iconSource() const { return m_iconSource; }
    int maximumQuantity() const { return m_maximumQuantity; }
    QString translatedName() const;
    int maximumQuantityMl() const;

    // Takes the other cup type's values and leaves this one unmodified.
    void copy(CupType const *other);

    QVariant data(int role) const override;
    // Name, icon and quantity are writable; the id and the derived values are not.
    bool setData(QVariant const &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void setName(QString const &name);
    void setIconSource(QUrl const &iconSource);
    void setMaximumQuantity(int maximumQuantity);

signals:
    void nameChanged();
    void iconSourceChanged();
    void maximumQuantityChanged();

private:
    QString m_name;
    QUrl m_iconSource;
    int m_maximumQuantity = 0;
};
