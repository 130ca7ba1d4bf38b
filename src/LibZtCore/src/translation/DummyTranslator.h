#pragma once

#include "translation/CoreTranslator.h"
#include "ztcore_export.h"

// The last-resort translator: answers every text, with the source text or, in a sample mode, the sample text.
class ZTCORE_EXPORT DummyTranslator : public CoreTranslator
{
public:
    explicit DummyTranslator(QObject *parent = nullptr);

    QString translate(
        char const *context, char const *sourceText, char const *disambiguation = nullptr, int n = -1) const override;
};
