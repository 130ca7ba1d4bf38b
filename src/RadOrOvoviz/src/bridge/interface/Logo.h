#pragma once

#include "kio/interface/Logo.h"
#include "ztbridge_export.h"

namespace bridge {
namespace interface {

// The customer interface's logo, kept in the GUI customisation.
class ZTBRIDGE_EXPORT Logo : public kio::interface::Logo
{
    Q_OBJECT

public:
    explicit Logo(QObject *parent);

    QFileInfo logo() const override;
    // Only a file the project's image rule admits is taken.
    void setLogo(QFileInfo const &file) override;
};

} // namespace interface
} // namespace bridge
