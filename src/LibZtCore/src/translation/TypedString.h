#pragma once

#include "ztcore_export.h"

#include <QLocale>
#include <QMap>
#include <QString>

// An untranslated text of one kind with its translations.
class ZTCORE_EXPORT TypedString
{
public:
    enum StringType
    {
        ProductName = 0,
        ProductDescription = 1,
        CategoryName = 2,
        Other = 3
    };

    TypedString(QString const &originalString, StringType type)
        : m_originalString(originalString)
        , m_stringType(type)
    {
    }

    QString originalString() const { return m_originalString; }
    int stringType() const { return m_stringType; }
    QMap<QLocale::Language, QString> translations() const { return m_translations; }
    void setTranslation(QLocale::Language language, QString const &text) { m_translations.insert(language, text); }

private:
    QString m_originalString;
    StringType m_stringType;
    QMap<QLocale::Language, QString> m_translations;
};
