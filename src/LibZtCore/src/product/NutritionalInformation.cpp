/*
 * Holds one nutritional entry with change signals and provides the helpers for lists of such
 * entries. Each setter goes through changeValue and emits only when the value really changed,
 * which keeps bindings from running for nothing. The list helpers cover the life of an owned list:
 * copies are made as children of the owner, shown to QML, and released later.
 */
#include "product/NutritionalInformation.h"

#include "ChangeValue.h"
#include "configuration/ConfigurationListProperty.h"

#include <QCoreApplication>

NutritionalInformation::NutritionalInformation(QObject *parent)
    : QObject(parent)
{
}

NutritionalInformation::NutritionalInformation(
    int id, QVariant const &value, QString const &unit, QString const &name, QObject *parent, bool editable)
    : QObject(parent)
    , m_id(id)
    , m_value(value)
    , m_unit(unit)
    , m_name(name)
    , m_editable(editable)
{
}

// The source must not be null, as it is read in the initialiser list. The parent is not taken over
// from it.
NutritionalInformation::NutritionalInformation(NutritionalInformation const *other, QObject *parent)
    : QObject(parent)
    , m_id(other->m_id)
    , m_value(other->m_value)
    , m_unit(other->m_unit)
    , m_name(other->m_name)
    , m_displayIndex(other->m_displayIndex)
{
}

// The stored name is the source text of the translation, so renaming an entry also selects another
// translation. The temporary byte array lives until the call returns.
QString NutritionalInformation::translatedName() const
{
    return QCoreApplication::translate(
        "NutritionalInformation", m_name.toLocal8Bit().constData(), "$User:NutritionalInformations");
}

bool NutritionalInformation::setId(int id)
{
    if (!changeValue(m_id, id))
        return false;
    emit idChanged();
    return true;
}

bool NutritionalInformation::setValue(QVariant const &value)
{
    if (!changeValue(m_value, value))
        return false;
    emit valueChanged();
    return true;
}

bool NutritionalInformation::setUnit(QString const &unit)
{
    if (!changeValue(m_unit, unit))
        return false;
    emit unitChanged();
    return true;
}

bool NutritionalInformation::setName(QString const &name)
{
    if (!changeValue(m_name, name))
        return false;
    emit nameChanged();
    return true;
}

bool NutritionalInformation::setDisplayIndex(int displayIndex)
{
    if (!changeValue(m_displayIndex, displayIndex))
        return false;
    emit displayIndexChanged();
    return true;
}

bool NutritionalInformation::setEditable(bool editable)
{
    if (!changeValue(m_editable, editable))
        return false;
    emit editableChanged();
    return true;
}

namespace nutritionlist {

// Only the count and at functions are handed over, so QML has no way to append or clear. The list
// is used by pointer and must outlive the view.
QQmlListProperty<NutritionalInformation> view(QObject *owner, List *list)
{
    return QQmlListProperty<NutritionalInformation>(owner, list, &configurationlists::count<NutritionalInformation>,
        &configurationlists::at<NutritionalInformation>);
}

void appendCopies(List &list, List const &from, QObject *owner)
{
    for (NutritionalInformation const *information : from) {
        if (information)
            list.append(new NutritionalInformation(information, owner));
    }
}

void release(List &list)
{
    // deleteLater lets code that still uses an entry in the current event finish. The entries must
    // not be null here.
    for (NutritionalInformation *information : qAsConst(list))
        information->deleteLater();
    list.clear();
}

} // namespace nutritionlist
