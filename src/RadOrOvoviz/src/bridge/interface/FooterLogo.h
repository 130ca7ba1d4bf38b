#pragma once

#include "kio/interface/FooterLogo.h"
#include "ztbridge_export.h"

namespace bridge {
namespace interface {

// The customer interface's footer logo, kept in the GUI customisation and shown while the configuration
// switches it on.
class ZTBRIDGE_EXPORT FooterLogo : public kio::interface::FooterLogo
{
    Q_OBJECT

public:
    explicit FooterLogo(QObject *parent);

    QFileInfo footerLogo() const override;
    // Only a file the project's image rule admits is taken.
    void setFooterLogo(QFileInfo const &file) override;

private slots:
    void onConfigurationChanged();
};

} // namespace interface
} // namespace bridge
