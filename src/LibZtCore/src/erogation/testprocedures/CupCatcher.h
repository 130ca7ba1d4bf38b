#pragma once

#include "erogation/testprocedures/TestProcedure.h"
#include "ztcore_export.h"

#include "FailureCommonList.h"

#include <QList>

namespace core {
namespace test {
namespace procedures {

// Moves the multi-cup claw to a column's gripper position on a daily schedule of 110 attempts, rebooting the
// system after each 110th; stops on the multi-cup module error.
class ZTCORE_EXPORT CupCatcher : public TestProcedure
{
    Q_OBJECT

public:
    static constexpr int DailyAttempts = 110;

    explicit CupCatcher(QObject *parent = nullptr);

    void setup() override;
    Config config() const override;
    int execute() override;
    std::chrono::seconds pauseAfter() const override;
    QString attemptInfo() const override;

    int dailyAttempt() const;
    int currentColumn() const;

public slots:
    void onActiveFailuresChanged(QList<FailureCommonList::FailureID> const &ids);
};

} // namespace procedures
} // namespace test
} // namespace core
