#pragma once

#include "kio/staticsettings/EndLineTest.h"
#include "ztbridge_export.h"

namespace bridge {
namespace staticsettings {

// The end-of-line-test flag of the loaded configuration; it lives in memory only.
class ZTBRIDGE_EXPORT EndLineTest : public kio::staticsettings::EndLineTest
{
    Q_OBJECT

public:
    explicit EndLineTest(QObject *parent);

    void setEndLineTestEnabled(bool enabled) override;
    bool endLineTestEnabled() const override;
};

} // namespace staticsettings
} // namespace bridge
