#pragma once

#include "database/DatabaseObject.h"
#include "ztcore_export.h"

#include <QObject>
#include <QString>
#include <QUrl>

// A size of cup the customer can choose or a recipe is made for; its quantity is in fluid ounces.
class ZTCORE_EXPORT CupType : public DatabaseObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QUrl iconSource READ iconSource WRITE setIconSource NOTIFY iconSourceChanged)
    Q_PROPERTY(int maximumQuantity READ maximumQuantity WRITE setMaximumQuantity NOTIFY maximumQuantityChanged)
    Q_PROPERTY(QString translatedName READ translatedName NOTIFY nameChanged)
    Q_PROPERTY(int maximumQuantityMl READ maximumQuantityMl NOTIFY maximumQuantityChanged)

public:
    explicit CupType(QObject *parent = nullptr);
    CupType(QString const &name, int maximumQuantity, QObject *parent = nullptr);

    QString const &name() const { return m_name; }
    QUrl const &iconSource() const { return m_iconSource; }
    int maximumQuantity() const { return m_maximumQuantity; }
    QString translatedName() const;
    int maximumQuantityMl() const;

    // Takes the other cup type's values and leaves this one unmodified.
    void copy(CupType const *other);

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
