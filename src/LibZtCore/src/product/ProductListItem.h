#pragma once

#include "datamodels/AbstractListItem.h"
#include "ztcore_export.h"

#include <QString>

// Base of every named, translatable item the list models show: products, recipes and canister products.
class ZTCORE_EXPORT ProductListItem : public AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString translatedName READ translatedName NOTIFY nameChanged)
    Q_PROPERTY(QString translatedJustName READ translatedJustName NOTIFY nameChanged)

public:
    explicit ProductListItem(QObject *parent = nullptr);

    QString name() const { return m_name; }
    // False when the name is unchanged.
    virtual bool setName(QString const &name);

    // Disambiguation text of the name's translation.
    virtual QString translationRule() const = 0;
    virtual QString translatedJustName() const;
    virtual QString translatedName() const;

    // While set, every status change makes the status New (an item created in an editor, not yet stored).
    void setForceNewStatus(bool force) { m_forceNewStatus = force; }
    bool forceNewStatus() const { return m_forceNewStatus; }

signals:
    void nameChanged(QString name);

protected:
    // With the force flag set, makes the status New, announces it on every call and answers true.
    [[nodiscard]] bool applyForcedNewStatus();

private:
    bool m_forceNewStatus = false;
    QString m_name = QStringLiteral("No name");
};
