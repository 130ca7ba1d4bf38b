#pragma once

#include "ztcore_export.h"

#include <QObject>

namespace core {
namespace test {

// The test procedures of the technician menu; initialised once the machine is out of service or ready.
class ZTCORE_EXPORT ProcedureManager : public QObject
{
    Q_OBJECT

public:
    explicit ProcedureManager(QObject *parent = nullptr);
    ~ProcedureManager() override;

    void init();
    // How many times init() ran.
    int initCount() const { return m_initCount; }

private:
    int m_initCount = 0;
};

} // namespace test
} // namespace core
