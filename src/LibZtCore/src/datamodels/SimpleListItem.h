#pragma once

#include "datamodels/AbstractListItem.h"
#include "ztcore_export.h"

#include <QVariant>

// A list item carrying one value under the role "value".
class ZTCORE_EXPORT SimpleListItem : public AbstractListItem
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)

public:
    enum Roles
    {
        ValueRole = Qt::UserRole + 1
    };

    explicit SimpleListItem(QObject *parent = nullptr);
    explicit SimpleListItem(QVariant const &value, QObject *parent = nullptr);

    QVariant value() const { return m_value; }
    // True when the value changed.
    bool setValue(QVariant const &value);

    QVariant data(int role) const override;
    bool setData(QVariant const &value, int role) override;
    QHash<int, QByteArray> roleNames() const override;
    QString toString() const override;

signals:
    // Raised by setValue; unlike AbstractListItem::dataChanged(int) it reaches no list model.
    void dataChanged();
    void valueChanged();

private:
    QVariant m_value;
};
