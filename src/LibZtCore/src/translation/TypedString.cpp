#include "translation/TypedString.h"

TypedString::TypedString(QObject *parent)
    : QObject(parent)
{
}

TypedString::TypedString(QString const &originalString, TypedString::StringType type, bool used, QObject *parent)
    : QObject(parent)
    , m_originalString(originalString)
    , m_stringType(type)
    , m_used(used)
{
}

QString TypedString::getTranslation(QLocale::Language language) const
{
    return m_translations.value(language, QStringLiteral(""));
}

QString TypedString::getTranslation(int language) const { return getTranslation(QLocale::Language(language)); }

void TypedString::setOriginalString(QString const &text)
{
    if (text == m_originalString)
        return;
    m_originalString = text;
    emit originalStringChanged(text);
}

void TypedString::setStringType(int type)
{
    if (type == m_stringType)
        return;
    m_stringType = type;
    emit stringTypeChanged(TypedString::StringType(type));
}

void TypedString::setUsed(bool used)
{
    if (used == m_used)
        return;
    m_used = used;
    emit usedChanged(used);
}

void TypedString::addTranslation(QLocale::Language language, QString const &translation)
{
    m_translations.insert(language, translation);
    emit translationsChanged();
}

void TypedString::addTranslation(int language, QString const &translation)
{
    addTranslation(QLocale::Language(language), translation);
}
