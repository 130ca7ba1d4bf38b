#pragma once

#include "translation/TypedString.h"
#include "ztcore_export.h"

#include <QList>
#include <QLocale>
#include <QMetaType>
#include <QString>

#include <memory>
#include <vector>

// The translations of the configuration's texts.
class ZTCORE_EXPORT TranslationsManager
{
public:
    void addTranslation(QString const &original, TypedString::StringType type, QLocale::Language language,
        QString const &translation, bool)
    {
        TypedString *typed = find(original, type);
        if (!typed) {
            m_strings.push_back(std::make_unique<TypedString>(original, type));
            typed = m_strings.back().get();
        }
        typed->setTranslation(language, translation);
    }
    void addString(QString const &original, TypedString::StringType type)
    {
        if (!find(original, type))
            m_strings.push_back(std::make_unique<TypedString>(original, type));
    }

    // The translation of the first typed string of that text and kind: empty when it has none in the
    // language, null when no typed string matches.
    QString translate(QString const &original, QLocale::Language language, TypedString::StringType type) const
    {
        TypedString const *typed = find(original, type);
        if (!typed)
            return QString();
        QString const translation = typed->translations().value(language);
        return translation.isNull() ? QStringLiteral("") : translation;
    }

    QList<TypedString *> typedStrings() const
    {
        QList<TypedString *> result;
        for (auto const &typed : m_strings)
            result.append(typed.get());
        return result;
    }

private:
    TypedString *find(QString const &original, TypedString::StringType type) const
    {
        for (auto const &typed : m_strings) {
            if (typed->originalString() == original && typed->stringType() == type)
                return typed.get();
        }
        return nullptr;
    }

    std::vector<std::unique_ptr<TypedString>> m_strings;
};

Q_DECLARE_METATYPE(TranslationsManager *)
