#pragma once

#include "ZtAssert.h"
#include "configuration/Configuration.h"
#include "coreenvironment/CoreEnvironment.h"
#include "kio/Types.h"
#include "translation/TypedString.h"
#include "ztbridge_export.h"

#include <QLocale>
#include <QMap>
#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace bridge {
namespace utils {

// A core database id (negative while there is none) as the identifier of a stored object, where the caller
// expects one that is stored.
// A negative id is asserted and passed on with its bits unchanged, so that it shows as a large number rather
// than as an absent one.
template <typename Id> Id idFromCore(int coreId)
{
    if (coreId < 0) {
        // The assertion's line is part of its log line: keep it where it is.
        printAssertMsg("coreId >= 0", "Expected valid identifier", __FILE__, __LINE__);
        static_assert(__LINE__ == 30, "the identifier check moved");
    }
    return Id(static_cast<std::uint32_t>(coreId));
}

// An empty optional for a negative core id.
template <typename Id> nonstd::optional_lite::optional<Id> idFromCoreOpt(int coreId)
{
    if (coreId < 0)
        return nonstd::nullopt;
    return Id(static_cast<std::uint32_t>(coreId));
}

// -1 for an empty optional.
template <typename Id> int idToCoreOpt(nonstd::optional_lite::optional<Id> const &id)
{
    return id ? static_cast<int>(id->get()) : -1;
}

// The texts of the first typed string of that type and original string; empty without group or string.
ZTBRIDGE_EXPORT QMap<QLocale::Language, QString> coreTranslationsForTypeAndOriginalString(
    TypedString::StringType type, QString const &originalString);
// One translation per map entry, in ascending language order.
ZTBRIDGE_EXPORT std::vector<kio::Translation> coreTranslationsToKioTranslations(
    QMap<QLocale::Language, QString> const &translations);
// The installed translators' text for the GUI's current language; empty without a current language.
ZTBRIDGE_EXPORT std::vector<kio::Translation> translationsFromQm(QString const &context, QString const &sourceText);
// The configuration's translations of the string in the languages the GUI offers, ascending.
ZTBRIDGE_EXPORT std::vector<kio::Translation> translations(QString originalString, TypedString::StringType type);
// One translation per requested language, the original string where none or an empty one is stored.
ZTBRIDGE_EXPORT std::vector<kio::Translation> getStringTranslations(
    QString const &originalString, std::vector<QLocale::Language> const &languages, TypedString::StringType type);
// The same translations in any order; the extra fields take no part.
ZTBRIDGE_EXPORT bool compareKioTranslations(
    std::vector<kio::Translation> const &left, std::vector<kio::Translation> const &right);
// Makes the group store exactly these translations of the string, writing only when they differ. False
// without a group or when the store refused them (an Error line; the old translations stay, stored and held).
ZTBRIDGE_EXPORT bool updateTranslations(
    QString const &originalString, TypedString::StringType type, std::vector<kio::Translation> const &translations);

// Keeps the signal of whatever configuration is current connected to the receiver's member.
template <typename Signal, typename Receiver, typename Member>
void connectToConfiguration(Signal signal, Receiver *receiver, Member member)
{
    QObject::connect(gCoreEnv, &CoreEnvironment::configurationChanged, receiver,
        [signal, receiver, member](Configuration const *configuration) {
            if (configuration)
                QObject::connect(configuration, signal, receiver, member, Qt::UniqueConnection);
        });
    if (Configuration const *current = gCoreEnv->configuration())
        QObject::connect(current, signal, receiver, member, Qt::UniqueConnection);
}

// The keys of the minimum and the maximum in a parameter-limits map.
ZTBRIDGE_EXPORT extern QString const MIN_LIMIT_KEY;
ZTBRIDGE_EXPORT extern QString const MAX_LIMIT_KEY;

} // namespace utils
} // namespace bridge
