#pragma once

#include "erogation/testprocedures/TestProcedure.h"
#include "ztcore_export.h"

#include <QList>
#include <QObject>
#include <QQmlListProperty>

namespace core {
namespace test {

// The test procedures of the technician menu; at most one runs when started from the menu. Initialised once
// the machine is out of service or ready, which resumes a test a reboot interrupted.
class ZTCORE_EXPORT ProcedureManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlListProperty<core::test::procedures::TestProcedure> procedures READ procedures CONSTANT)
    Q_PROPERTY(
        core::test::procedures::TestProcedure *runningProcedure READ runningProcedure NOTIFY runningProcedureChanged)

public:
    explicit ProcedureManager(QObject *parent = nullptr);
    ~ProcedureManager() override;

    void init();
    core::test::procedures::TestProcedure *runningProcedure() const;
    QQmlListProperty<core::test::procedures::TestProcedure> procedures();

    // Stops the procedure at that index when it runs, else starts it when none runs.
    Q_INVOKABLE void itemPressed(int index);

signals:
    void runningProcedureChanged();

private:
    static int procedureCount(QQmlListProperty<core::test::procedures::TestProcedure> *list);
    static core::test::procedures::TestProcedure *procedureAt(
        QQmlListProperty<core::test::procedures::TestProcedure> *list, int index);

    QList<core::test::procedures::TestProcedure *> m_procedures;
};

} // namespace test
} // namespace core
