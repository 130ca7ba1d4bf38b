#pragma once

#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QVariant>

// One nutritional value (energy, fat, ...) of a canister product, a snack, a product or a recipe.
class ZTCORE_EXPORT NutritionalInformation : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString unit READ unit WRITE setUnit NOTIFY unitChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString translatedName READ translatedName NOTIFY nameChanged)
    Q_PROPERTY(int displayIndex READ displayIndex WRITE setDisplayIndex NOTIFY displayIndexChanged)
    Q_PROPERTY(bool editable READ editable WRITE setEditable NOTIFY editableChanged)

public:
    explicit NutritionalInformation(QObject *parent = nullptr);
    NutritionalInformation(int id, QVariant const &value, QString const &unit, QString const &name,
        QObject *parent = nullptr, bool editable = true);
    // The copy is editable whatever the source is.
    NutritionalInformation(NutritionalInformation const *other, QObject *parent = nullptr);

    int id() const { return m_id; }
    QVariant value() const { return m_value; }
    QString unit() const { return m_unit; }
    QString name() const { return m_name; }
    QString translatedName() const;
    int displayIndex() const { return m_displayIndex; }
    bool editable() const { return m_editable; }
    bool isValid() const { return !m_name.isEmpty(); }

    bool setId(int id);
    bool setValue(QVariant const &value);
    bool setUnit(QString const &unit);
    bool setName(QString const &name);
    bool setDisplayIndex(int displayIndex);
    bool setEditable(bool editable);

signals:
    void idChanged();
    void valueChanged();
    void unitChanged();
    void nameChanged();
    void displayIndexChanged();
    void editableChanged();

private:
    int m_id = -1;
    QVariant m_value = -1;
    QString m_unit;
    QString m_name;
    int m_displayIndex = 0;
    bool m_editable = true;
};

// The nutritional lists that products and canisters own.
namespace nutritionlist {

using List = QList<NutritionalInformation *>;

// A read-only QML view of a list that lives as long as its owner.
ZTCORE_EXPORT QQmlListProperty<NutritionalInformation> view(QObject *owner, List *list);
// Appends copies of the items given, children of the owner; null items are skipped.
ZTCORE_EXPORT void appendCopies(List &list, List const &from, QObject *owner);
// Releases the items on the next turn of the event loop and empties the list.
ZTCORE_EXPORT void release(List &list);

} // namespace nutritionlist
