#include "banner/BannerTextField.h"

#include "Log.h"
#include "LogFormatter.h"
#include "banner/BannerEntity.h"
#include "banner/BannerStorage.h"
#include "configuration/Configuration.h"
#include "configuration/ConfigurationGroup.h"
#include "configuration/ConfigurationManager.h"
#include "coreenvironment/CoreEnvironment.h"
#include "database/ConfigurationLoader.h"
#include "translation/BaseTranslator.h"
#include "translation/TranslationsManager.h"
#include "translation/Translator.h"

#include <QCoreApplication>

namespace core {
namespace banner {

namespace bannertextfield {

// The translations of the current configuration group; null when there is none.
TranslationsManager *currentTranslations()
{
    ConfigurationManager *manager = gCoreEnv ? gCoreEnv->configurationManager() : nullptr;
    ConfigurationGroup *group = manager ? manager->configurationGroup() : nullptr;
    return group ? group->translationsManager() : nullptr;
}



} // namespace bannertextfield

BannerTextField::BannerTextField(int dbId, QString const &text, QColor color, bool bold, int fontSize, int width,
    QPoint offset, bool alignHCenter, QString const &fontFamilyName, BannerEntity *parent)
    : MutableChildlessHierarchicalDbObject(dbId, static_cast<tools::HierarchicalDbObject *>(parent))
    , m_text(text)
    , m_translationDisambiguation(parent ? parent->translationDisambiguation() : QString())
    , m_translationType(BaseTranslator::disambiguationType(m_translationDisambiguation))
    , m_color(color)
    , m_bold(bold)
    , m_fontSize(fontSize)
    , m_width(width)
    , m_offset(offset)
    , m_alignHCenter(alignHCenter)
    , m_fontFamilyName(fontFamilyName)
{
    // Bindings to translatedText read it again in the new language.
    if (gCoreEnv)
        connect(gCoreEnv->translator(), &Translator::languageChanged, this, &BannerTextField::translatedTextChanged);
}

BannerTextField::BannerTextField(BannerTextField const &other)
    : MutableChildlessHierarchicalDbObject(other.dbId(), static_cast<QObject *>(nullptr))
    , m_text(other.m_text)
    , m_color(other.m_color)
    , m_bold(other.m_bold)
    , m_fontSize(other.m_fontSize)
    , m_width(other.m_width)
    , m_offset(other.m_offset)
    , m_alignHCenter(other.m_alignHCenter)
    , m_fontFamilyName(other.m_fontFamilyName)
{
}

BannerTextField::~BannerTextField() = default;

QVector<void (BannerTextField::*)()> BannerTextField::makeDbPropertyChangedSignals()
{
    return { &BannerTextField::textChanged, &BannerTextField::translatedTextChanged, &BannerTextField::colorChanged,
        &BannerTextField::boldChanged, &BannerTextField::fontSizeChanged, &BannerTextField::widthChanged,
        &BannerTextField::offsetChanged, &BannerTextField::alignHCenterChanged,
        &BannerTextField::fontFamilyNameChanged };
}

BannerEntity *BannerTextField::entity() const { return qobject_cast<BannerEntity *>(parentObject()); }

void BannerTextField::setText(QString const &text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit textChanged();
    emit translatedTextChanged();
}

QString BannerTextField::translatedText() const
{
    return QCoreApplication::translate(
        nullptr, m_text.toUtf8().constData(), m_translationDisambiguation.toUtf8().constData(), -1);
}

void BannerTextField::setTranslatedText(QString const &translation)
{
    if (translation == translatedText())
        return;
    TranslationsManager *translations = bannertextfield::currentTranslations();
    if (!translations || !gCoreEnv) {
        LogFormatter(LogLevel::Warning).log(Log::Banner)
            << Q_FUNC_INFO << ": No configuration group, translation not recorded for" << toString();
        return;
    }
    m_translationEdited = true;
    translations->addTranslation(m_text, m_translationType, gCoreEnv->translator()->language(), translation, false);
    emit translatedTextChanged();
}

void BannerTextField::setColor(QColor const &color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
}

void BannerTextField::setBold(bool bold)
{
    if (m_bold == bold)
        return;
    m_bold = bold;
    emit boldChanged();
}

void BannerTextField::setFontSize(int fontSize)
{
    if (m_fontSize == fontSize)
        return;
    m_fontSize = fontSize;
    emit fontSizeChanged();
}

void BannerTextField::setWidth(int width)
{
    if (m_width == width)
        return;
    m_width = width;
    emit widthChanged();
}

void BannerTextField::setOffset(QPoint const &offset)
{
    if (m_offset.x() == offset.x() && m_offset.y() == offset.y())
        return;
    m_offset = offset;
    emit offsetChanged();
}

void BannerTextField::setAlignHCenter(bool alignHCenter)
{
    if (m_alignHCenter == alignHCenter)
        return;
    m_alignHCenter = alignHCenter;
    emit alignHCenterChanged();
}

void BannerTextField::setFontFamilyName(QString const &fontFamilyName)
{
    if (m_fontFamilyName == fontFamilyName)
        return;
    m_fontFamilyName = fontFamilyName;
    emit fontFamilyNameChanged();
}

QString BannerTextField::toString() const
{
    return QStringLiteral("BannerTextField (dbId = %1) Text: \"%2\" Color: \"%3\" Bold: %4 FontSize: %5 Width: %6 "
                          "Offset: [%7, %8]")
        .arg(dbId())
        .arg(m_text, m_color.name(), m_bold ? QStringLiteral("TRUE") : QStringLiteral("FALSE"))
        .arg(m_fontSize)
        .arg(m_width)
        .arg(m_offset.x())
        .arg(m_offset.y());
}

int BannerTextField::saveCurrentDbObject()
{
    if (m_translationEdited) {
        TranslationsManager *translations = bannertextfield::currentTranslations();
        if (!translations) {
            LogFormatter(LogLevel::Error).log(Log::Banner)
                << Q_FUNC_INFO << ": No configuration group, cannot save translations of" << toString();
            return -1;
        }
        // A failed save keeps the field translation-edited, so it stays modified.
        if (!translations->save()) {
            LogFormatter(LogLevel::Error).log(Log::Banner)
                << Q_FUNC_INFO << ": Cannot save translations of" << toString();
            return -1;
        }
        m_translationEdited = false;
        updateModified();
        if (!modified())
            return dbId();
    }
    ConfigurationLoader *loader = storage::currentLoader();
    if (!loader) {
        LogFormatter(LogLevel::Error).log(Log::Banner)
            << Q_FUNC_INFO << ": No configuration, cannot save" << toString();
        return -1;
    }
    return loader->saveBannerTextField(this);
}

bool BannerTextField::deleteCurrentDbObject()
{
    ConfigurationLoader *loader = storage::currentLoader();
    if (!loader) {
        LogFormatter(LogLevel::Error).log(Log::Banner)
            << Q_FUNC_INFO << ": No configuration, cannot delete" << toString();
        return false;
    }
    if (storage::deleteRow(loader, QStringLiteral("Banner_TextField"), QStringLiteral("id_text_field"), dbId()))
        return true;
    LogFormatter(LogLevel::Error).log(Log::Banner) << Q_FUNC_INFO << ": Cannot delete" << toString();
    return false;
}

bool BannerTextField::hasEqualDbValues(BannerTextField const &other) const
{
    // A pending translation counts as a change.
    if (m_translationEdited)
        return false;
    return m_text == other.m_text && m_color == other.m_color && m_bold == other.m_bold
        && m_fontSize == other.m_fontSize && m_width == other.m_width && m_offset.x() == other.m_offset.x()
        && m_offset.y() == other.m_offset.y() && m_alignHCenter == other.m_alignHCenter
        && m_fontFamilyName == other.m_fontFamilyName;
}

void BannerTextField::loadDbSavedValues(BannerTextField const &other)
{
    if (m_translationEdited) {
        TranslationsManager *translations = bannertextfield::currentTranslations();
        if (translations)
            translations->discard();
        else
            LogFormatter(LogLevel::Warning).log(Log::Banner)
                << Q_FUNC_INFO << ": No configuration group, pending translation dropped for" << toString();
        m_translationEdited = false;
        emit translatedTextChanged();
    }
    setText(other.m_text);
    setColor(other.m_color);
    setBold(other.m_bold);
    setFontSize(other.m_fontSize);
    setWidth(other.m_width);
    setOffset(other.m_offset);
    setAlignHCenter(other.m_alignHCenter);
    setFontFamilyName(other.m_fontFamilyName);
}

std::unique_ptr<BannerTextField> BannerTextField::localDbValuesCopyObject() const
{
    return std::make_unique<BannerTextField>(*this);
}

} // namespace banner
} // namespace core
