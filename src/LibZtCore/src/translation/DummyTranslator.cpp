/*
 * Answers without any catalogue, so FillMissing and FillAll come to the same here: both show the
 * sample text.
 */
#include "translation/DummyTranslator.h"

DummyTranslator::DummyTranslator(QObject *parent)
    : CoreTranslator(parent)
{
}

QString DummyTranslator::translate(char const *context, char const *sourceText, char const *disambiguation, int n) const
{
    if (sampleMode() == NoSample)
        return QString::fromUtf8(sourceText);
    return sampleTranslation(context, sourceText, disambiguation, n);
}
