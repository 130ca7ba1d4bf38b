#pragma once

#include "translation/BaseTranslator.h"
#include "translation/DummyTranslator.h"
#include "ztcore_export.h"

#include <QLocale>
#include <QObject>
#include <QString>

// The system's one translator of interface texts: loads the general and the model catalogue of the chosen
// language from the translations folder, installs them with a last-resort translator into the application
// and announces every change with languageChanged. QML sees it as "tr" and appends tr.bind to its texts
// so that they are evaluated again on that signal.
class ZTCORE_EXPORT Translator : public BaseTranslator
{
    Q_OBJECT
    Q_PROPERTY(QLocale::Language language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString bind READ bind NOTIFY languageChanged)
    Q_PROPERTY(bool translatedModeSelected READ translatedModeSelected NOTIFY translatedModeSelectedChanged)

public:
    explicit Translator(QObject *parent = nullptr);
    ~Translator() override;

    // Installs the sample, this (general) and the specific translator, so lookups ask them in reverse order.
    void install();
    void uninstall();
    bool isInstalled() const { return m_installed; }

    QString generalTranslationsPrefix() const { return m_generalTranslationsPrefix; }
    void setGeneralTranslationsPrefix(QString const &prefix) { m_generalTranslationsPrefix = prefix; }
    // The model's prefix of its own catalogues; empty: no model catalogue is loaded.
    QString specificTranslationsPrefix() const { return m_specificTranslationsPrefix; }
    void setSpecificTranslationsPrefix(QString const &prefix) { m_specificTranslationsPrefix = prefix; }

    // Loads the language's catalogues; on failure falls back to the current language, loaded again with
    // force. Without force, the current language is not loaded again.
    void setLanguage(QLocale::Language const &language, bool force = false) override;

    // Sets the three translators' sample mode from the two sample switches.
    void setupSampling();

    QString bind() const { return m_bind; }

    // The stored flag, while a configuration is loaded.
    bool translatedModeSelected() const;
    void setTranslatedModeSelected(bool selected);

    // Catalogue base name of a language value; "English_en_UK" for a value without one.
    static QString languageFileBaseName(int language);
    // "English USA" for 311, the framework's name otherwise.
    static QString languageName(int language);

    BaseTranslator const &specificTranslator() const { return m_specificTranslator; }
    DummyTranslator const &sampleTranslator() const { return m_sampleTranslator; }

public slots:
    // Installs the translators again and announces languageChanged; always true.
    bool updateTranslations();

signals:
    void languageChanged();
    void translatedModeSelectedChanged();

private:
    QString m_generalTranslationsPrefix = QStringLiteral("ZT-freestanding_");
    QString m_specificTranslationsPrefix;
    BaseTranslator m_specificTranslator;
    DummyTranslator m_sampleTranslator;
    QString m_bind;
    bool m_translatedModeSelected = false;
    bool m_installed = false;
};
