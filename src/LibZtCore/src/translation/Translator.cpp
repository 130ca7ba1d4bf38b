#include "translation/Translator.h"

#include "coreenvironment/CoreEnvironment.h"

#include "Log.h"
#include "LogFormatter.h"
#include "Path.h"
#include "envvar/EnvVars.h"

#include <QCoreApplication>
#include <QHash>

namespace EnvVars = zttools::envvar::EnvVars;
using zttools::envvar::EnvVar;

namespace {

QHash<int, QString> const &languageFiles()
{
    static QHash<int, QString> const files {
        { 5, QStringLiteral("Afrikaans_af_ZA") },
        { 8, QStringLiteral("Arabic_ar_SA") },
        { 14, QStringLiteral("Basque_eu_ES") },
        { 20, QStringLiteral("Bulgarian_bg_BG") },
        { 24, QStringLiteral("Catalan_ca_ES") },
        { 25, QStringLiteral("Chinese_zh_CN") },
        { 27, QStringLiteral("Croatian_hr_HR") },
        { 28, QStringLiteral("Czech_cs_CZ") },
        { 29, QStringLiteral("Danish_da_DK") },
        { 30, QStringLiteral("Dutch_nl_NL") },
        { 31, QStringLiteral("English_en_UK") },
        { 33, QStringLiteral("Estonian_et_EE") },
        { 36, QStringLiteral("Finnish_fi_FI") },
        { 37, QStringLiteral("French_fr_FR") },
        { 42, QStringLiteral("German_de_DE") },
        { 43, QStringLiteral("Greek_el_GR") },
        { 48, QStringLiteral("Hebrew_iw_IL") },
        { 50, QStringLiteral("Hungarian_hu_HU") },
        { 51, QStringLiteral("Icelandic_is_IS") },
        { 58, QStringLiteral("Italian_it_IT") },
        { 59, QStringLiteral("Japanese_ja_JP") },
        { 66, QStringLiteral("Korean_ko_KR") },
        { 71, QStringLiteral("Latvian_lv_LV") },
        { 73, QStringLiteral("Lithuanian_lt_LT") },
        { 74, QStringLiteral("Macedonian_mk_MK") },
        { 85, QStringLiteral("Norwegian_nb_NO") },
        { 89, QStringLiteral("Persian_fa_IR") },
        { 90, QStringLiteral("Polish_pl_PL") },
        { 91, QStringLiteral("Portuguese_pt_PT") },
        { 95, QStringLiteral("Romanian_ro_RO") },
        { 96, QStringLiteral("Russian_ru_RU") },
        { 100, QStringLiteral("Serbian_sr_RS") },
        { 108, QStringLiteral("Slovak_sk_SK") },
        { 109, QStringLiteral("Slovenian_sl_SI") },
        { 111, QStringLiteral("Spanish_es_ES") },
        { 114, QStringLiteral("Swedish_sv_SE") },
        { 120, QStringLiteral("Thai_th_TH") },
        { 125, QStringLiteral("Turkish_tr_TR") },
        { 129, QStringLiteral("Ukrainian_uk_UA") },
        { 135, QStringLiteral("French_fr_SN") },
        { 140, QStringLiteral("English_en_ZA") },
        { 142, QStringLiteral("Bosnian_sr_BA") },
        { 167, QStringLiteral("SwissGerman_gsw_CH") },
        { 233, QStringLiteral("Chinese_zh_TC") },
        { 308, QStringLiteral("English_en_CA") },
        { 309, QStringLiteral("English_en_PR") },
        { 310, QStringLiteral("English_en_AU") },
        { 311, QStringLiteral("English_en_US") },
        { 330, QStringLiteral("Arabic_ar_AE") },
        { 332, QStringLiteral("Montenegrian_sr_ME") },
        { 333, QStringLiteral("Chinese_zh_SG") },
        { 334, QStringLiteral("German_de_AT") },
        { 335, QStringLiteral("Arabic_ar_BH") },
        { 336, QStringLiteral("Portuguese_pt_BR") },
        { 337, QStringLiteral("Arabic_ar_EG") },
        { 338, QStringLiteral("Arabic_ar_KW") },
        { 339, QStringLiteral("Arabic_ar_QA") },
    };
    return files;
}

} // namespace

Translator::Translator(QObject *parent)
    : BaseTranslator(parent)
{
    for (EnvVar *sampleSwitch : { static_cast<EnvVar *>(&EnvVars::FillAllTranslationsWithSample),
             static_cast<EnvVar *>(&EnvVars::FillMissingTranslationsWithSample) }) {
        connect(sampleSwitch, &EnvVar::changed, this, [this] {
            setupSampling();
            emit languageChanged();
        });
    }
    setupSampling();
}

Translator::~Translator() { uninstall(); }

void Translator::install()
{
    if (m_installed || !QCoreApplication::instance())
        return;
    // Empty translators are installed too, though the call then answers false.
    QCoreApplication::installTranslator(&m_sampleTranslator);
    QCoreApplication::installTranslator(this);
    QCoreApplication::installTranslator(&m_specificTranslator);
    m_installed = true;
}

void Translator::uninstall()
{
    if (!m_installed || !QCoreApplication::instance())
        return;
    QCoreApplication::removeTranslator(&m_sampleTranslator);
    QCoreApplication::removeTranslator(this);
    QCoreApplication::removeTranslator(&m_specificTranslator);
    m_installed = false;
}

bool Translator::updateTranslations()
{
    uninstall();
    install();
    emit languageChanged();
    return true;
}

QString Translator::languageFileBaseName(int language)
{
    return languageFiles().value(language, QStringLiteral("English_en_UK"));
}

QString Translator::languageName(int language)
{
    if (language == 311)
        return QStringLiteral("English USA");
    return QLocale::languageToString(QLocale::Language(language));
}

void Translator::setLanguage(QLocale::Language const &language, bool force)
{
    char const *signature = "virtual void Translator::setLanguage(const QLocale::Language&, bool)";
    LogFormatter(LogLevel::Debug).log(Log::Translation) << signature << ": to" << languageName(language);
    if (language == this->language() && !force)
        return;

    // Only names from the language table reach the file system, below the translations folder.
    QString const folder
        = gCoreEnv ? gCoreEnv->getApplicationTranslationFolderPath() : Path::instance()->translationsPath();
    QString const file = languageFileBaseName(language) + QStringLiteral(".qm");
    auto loadInto = [&](QTranslator &translator, QString const &prefix) {
        QString const name = prefix + file;
        if (translator.load(name, folder, QString(), QString()))
            return true;
        LogFormatter(LogLevel::Error).log(Log::Translation)
            << signature << ": Failed to load translation file" << name << "in folder" << folder;
        return false;
    };
    bool const loaded = loadInto(*this, m_generalTranslationsPrefix)
        && (m_specificTranslationsPrefix.isEmpty() || loadInto(m_specificTranslator, m_specificTranslationsPrefix));
    if (loaded) {
        LogFormatter(LogLevel::Info).log(Log::Translation) << "Language set to" << file;
        CoreTranslator::setLanguage(language, force);
        m_specificTranslator.setLanguage(language, force);
        m_sampleTranslator.setLanguage(language, force);
        updateTranslations();
        return;
    }

    LogFormatter(LogLevel::Error).log(Log::Translation) << signature << ": Failed to load translation";
    if (force)
        return;
    LogFormatter(LogLevel::Error).log(Log::Translation) << signature << ": Falling back to previous language";
    setLanguage(this->language(), true);
}

void Translator::setupSampling()
{
    SampleMode mode = NoSample;
    if (EnvVars::FillAllTranslationsWithSample())
        mode = FillAll;
    else if (EnvVars::FillMissingTranslationsWithSample())
        mode = FillMissing;
    m_sampleTranslator.setSampleMode(mode);
    setSampleMode(mode);
    m_specificTranslator.setSampleMode(mode);
}

bool Translator::translatedModeSelected() const
{
    return m_translatedModeSelected && gCoreEnv && gCoreEnv->hasConfiguration();
}

void Translator::setTranslatedModeSelected(bool selected)
{
    if (selected == m_translatedModeSelected)
        return;
    m_translatedModeSelected = selected;
    emit translatedModeSelectedChanged();
}
