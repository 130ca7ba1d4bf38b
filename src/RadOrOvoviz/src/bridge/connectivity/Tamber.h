#pragma once

#include "kio/connectivity/Tamber.h"
#include "ztbridge_export.h"

namespace bridge {
namespace connectivity {

class TamberImageHandler;

// The Tamber service's versions into the core environment; the first accessor starts the image handler.
class ZTBRIDGE_EXPORT Tamber : public kio::connectivity::Tamber
{
    Q_OBJECT

public:
    explicit Tamber(QObject *parent);

    void versionsChanged(Versions const &versions) override;

private:
    TamberImageHandler *m_imageHandler;
};

} // namespace connectivity
} // namespace bridge
