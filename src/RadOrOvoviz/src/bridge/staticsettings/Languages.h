#pragma once

#include "kio/staticsettings/Languages.h"
#include "ztbridge_export.h"

namespace bridge {
namespace staticsettings {

// The languages of both user interfaces, kept by the GUI manager, and the translations of configuration texts.
// The settings list every language offered (selected ones first) and, apart, the selected ones.
class ZTBRIDGE_EXPORT Languages : public kio::staticsettings::Languages
{
    Q_OBJECT

public:
    explicit Languages(QObject *parent);

    Settings settings() const override;
    bool setSettings(Settings const &settings) override;
    std::vector<kio::Translation> getStringTranslations(
        QString const &key, std::vector<QLocale::Language> const &languages, StringType type) const override;

private:
    void onLanguagesChanged();
};

} // namespace staticsettings
} // namespace bridge
