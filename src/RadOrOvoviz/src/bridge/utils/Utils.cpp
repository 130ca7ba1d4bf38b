#include "bridge/utils/Utils.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "guienvironment/GuiEnvironment.h"
#include "guimodule/GuiLanguage.h"
#include "guimodule/GuiManager.h"
#include "translation/TranslationsManager.h"

#include <QCoreApplication>

#include <algorithm>

namespace bridge {
namespace utils {

QString const MIN_LIMIT_KEY = QStringLiteral("min");
QString const MAX_LIMIT_KEY = QStringLiteral("max");

namespace utilsprivate {

TranslationsManager *groupTranslations()
{
    ConfigurationManager const *manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    ConfigurationGroup const *group = manager ? manager->configurationGroup() : nullptr;
    return group ? group->translationsManager() : nullptr;
}

// The first of the kind's list is the first in the manager's order: its list keeps that order among equal texts.
TypedString const *firstTypedString(
    TranslationsManager const &manager, TypedString::StringType type, QString const &originalString)
{
    return manager.typedString(originalString, type);
}

GuiManager const *guiManager() { return gGuiEnv ? gGuiEnv->guiManager() : nullptr; }

} // namespace utilsprivate

QMap<QLocale::Language, QString> coreTranslationsForTypeAndOriginalString(
    TypedString::StringType type, QString const &originalString)
{
    TranslationsManager const *manager = utilsprivate::groupTranslations();
    TypedString const *typedString = manager ? utilsprivate::firstTypedString(*manager, type, originalString) : nullptr;
    return typedString ? typedString->translations() : QMap<QLocale::Language, QString>();
}

std::vector<kio::Translation> coreTranslationsToKioTranslations(QMap<QLocale::Language, QString> const &translations)
{
    std::vector<kio::Translation> result;
    result.reserve(std::size_t(translations.size()));
    for (auto it = translations.cbegin(); it != translations.cend(); ++it)
        result.push_back(kio::Translation { it.key(), nonstd::nullopt, it.value(), nonstd::nullopt });
    return result;
}

std::vector<kio::Translation> translationsFromQm(QString const &context, QString const &sourceText)
{
    GuiManager const *manager = utilsprivate::guiManager();
    GuiLanguage const *language = manager ? manager->currentLanguage() : nullptr;
    if (!language)
        return {};
    QByteArray const contextBytes = context.toLocal8Bit();
    QByteArray const sourceBytes = sourceText.toLocal8Bit();
    QString const text = QCoreApplication::translate(contextBytes.constData(), sourceBytes.constData(), nullptr, -1);
    return { kio::Translation { language->language(), nonstd::nullopt, text, nonstd::nullopt } };
}

std::vector<kio::Translation> translations(QString originalString, TypedString::StringType type)
{
    if (!gCoreEnv || !gCoreEnv->configuration())
        return {};
    TranslationsManager const *manager = utilsprivate::groupTranslations();
    if (!manager)
        return {};
    TypedString const *typedString = utilsprivate::firstTypedString(*manager, type, originalString);
    if (!typedString)
        return {};
    QList<QLocale::Language> offered;
    if (GuiManager const *gui = utilsprivate::guiManager()) {
        for (GuiLanguage const *language : gui->languages())
            offered.append(language->language());
    }
    std::vector<kio::Translation> result;
    QMap<QLocale::Language, QString> const texts = typedString->translations();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        if (offered.contains(it.key()))
            result.push_back(kio::Translation { it.key(), nonstd::nullopt, it.value(), nonstd::nullopt });
    }
    return result;
}

std::vector<kio::Translation> getStringTranslations(
    QString const &originalString, std::vector<QLocale::Language> const &languages, TypedString::StringType type)
{
    std::vector<kio::Translation> const stored = translations(originalString, type);
    std::vector<kio::Translation> result;
    result.reserve(languages.size());
    for (QLocale::Language const language : languages) {
        auto const found = std::find_if(stored.cbegin(), stored.cend(),
            [language](kio::Translation const &translation) { return translation.language == language; });
        QString const text = found != stored.cend() && !found->text.isEmpty() ? found->text : originalString;
        result.push_back(kio::Translation { language, nonstd::nullopt, text, nonstd::nullopt });
    }
    return result;
}

bool compareKioTranslations(std::vector<kio::Translation> const &left, std::vector<kio::Translation> const &right)
{
    if (left.size() != right.size())
        return false;
    auto const byLanguage
        = [](kio::Translation const &a, kio::Translation const &b) { return a.language < b.language; };
    std::vector<kio::Translation> sortedLeft = left;
    std::vector<kio::Translation> sortedRight = right;
    std::sort(sortedLeft.begin(), sortedLeft.end(), byLanguage);
    std::sort(sortedRight.begin(), sortedRight.end(), byLanguage);
    return std::equal(sortedLeft.cbegin(), sortedLeft.cend(), sortedRight.cbegin(),
        [](kio::Translation const &a, kio::Translation const &b) {
            return a.language == b.language && a.text == b.text;
        });
}

[[nodiscard]] bool updateTranslations(
    QString const &originalString, TypedString::StringType type, std::vector<kio::Translation> const &translations)
{
    TranslationsManager *manager = utilsprivate::groupTranslations();
    if (!manager)
        return false;
    std::vector<kio::Translation> const current
        = coreTranslationsToKioTranslations(coreTranslationsForTypeAndOriginalString(type, originalString));
    if (compareKioTranslations(current, translations))
        return true;
    // The group stores empty texts, never null ones: a null text would fail the whole save.
    QList<QPair<QLocale::Language, QString>> texts;
    texts.reserve(int(translations.size()));
    for (kio::Translation const &translation : translations)
        texts.append(
            qMakePair(translation.language, translation.text.isNull() ? QStringLiteral("") : translation.text));
    if (manager->replaceTranslations(originalString, type, texts))
        return true;
    LogFormatter(LogLevel::Error).log(Log::Translation)
        << Q_FUNC_INFO << ": Failed to store the translations of" << originalString << "of type" << int(type);
    return false;
}

} // namespace utils
} // namespace bridge
