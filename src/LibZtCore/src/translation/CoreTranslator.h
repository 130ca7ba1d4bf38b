#pragma once

#include "ztcore_export.h"

#include <QLocale>
#include <QTranslator>

// A translator that knows the current language and the sample mode, and the sample text of each language
// that replaces interface texts while a sample mode is on (to check layouts in every script).
class ZTCORE_EXPORT CoreTranslator : public QTranslator
{
public:
    enum SampleMode
    {
        NoSample = 0,
        FillMissing = 1, // texts that nothing translates show the sample text
        FillAll = 2 // every text shows the sample text
    };

    explicit CoreTranslator(QObject *parent = nullptr);

    // Stores the language; force plays no part here.
    virtual void setLanguage(QLocale::Language const &language, bool force);
    QLocale::Language language() const { return m_language; }

    void setSampleMode(SampleMode mode) { m_sampleMode = mode; }
    SampleMode sampleMode() const { return m_sampleMode; }

    // The sample text of the current language; the source text itself in English and C.
    QString sampleTranslation(char const *context, char const *sourceText, char const *disambiguation, int n) const;

private:
    QLocale::Language m_language = QLocale::C;
    SampleMode m_sampleMode = NoSample;
};
