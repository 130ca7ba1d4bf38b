#pragma once

#include "translation/CoreTranslator.h"
#include "translation/TypedString.h"
#include "ztcore_export.h"

#include <QString>

// Translates from a compiled catalogue with three rules of the system's own: a "$User:<kind>" disambiguation
// marks user data, translated from the loaded configuration group's typed strings; any other disambiguation
// starting with "$" names the catalogue context; a namespaced context that finds nothing is retried with its
// last part.
class ZTCORE_EXPORT BaseTranslator : public CoreTranslator
{
public:
    explicit BaseTranslator(QObject *parent = nullptr);

    QString translate(
        char const *context, char const *sourceText, char const *disambiguation = nullptr, int n = -1) const override;
    QString translateSkippingNamespaces(
        char const *context, char const *sourceText, char const *disambiguation, int n) const;

    // The kind of typed string of a "$User:" name; an unknown name asserts and gives BeveragesNames.
    static TypedString::StringType disambiguationType(QString const &disambiguationName);
};
