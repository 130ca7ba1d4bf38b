#include "product/NutritionalInformation.h"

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

NutritionalInformation::NutritionalInformation(NutritionalInformation const *other, QObject *parent)
    : QObject(parent)
    , m_id(other->m_id)
    , m_value(other->m_value)
    , m_unit(other->m_unit)
    , m_name(other->m_name)
    , m_displayIndex(other->m_displayIndex)
{
}

QString NutritionalInformation::translatedName() const
{
    return QCoreApplication::translate(
        "NutritionalInformation", m_name.toLocal8Bit().constData(), "$User:NutritionalInformations");
}

bool NutritionalInformation::setId(int id)
{
    if (m_id == id)
        return false;
    m_id = id;
    emit idChanged();
    return true;
}

bool NutritionalInformation::setValue(QVariant const &value)
{
    if (m_value == value)
        return false;
    m_value = value;
    emit valueChanged();
    return true;
}

bool NutritionalInformation::setUnit(QString const &unit)
{
    if (m_unit == unit)
        return false;
    m_unit = unit;
    emit unitChanged();
    return true;
}

bool NutritionalInformation::setName(QString const &name)
{
    if (m_name == name)
        return false;
    m_name = name;
    emit nameChanged();
    return true;
}

bool NutritionalInformation::setDisplayIndex(int displayIndex)
{
    if (m_displayIndex == displayIndex)
        return false;
    m_displayIndex = displayIndex;
    emit displayIndexChanged();
    return true;
}

bool NutritionalInformation::setEditable(bool editable)
{
    if (m_editable == editable)
        return false;
    m_editable = editable;
    emit editableChanged();
    return true;
}
