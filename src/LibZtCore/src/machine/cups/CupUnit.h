#pragma once

#include "machine/cups/Cup.h"
#include "ztcore_export.h"

#include <QObject>
#include <QPointer>

namespace core {
namespace cups {

using CupUnitId = int;

// A place that holds cups (a column) and the cup it holds; the cup is not owned.
class ZTCORE_EXPORT CupUnit : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id READ id CONSTANT)
    Q_PROPERTY(core::cups::Cup *cup READ cup WRITE setCup NOTIFY cupChanged)

public:
    CupUnit(CupUnitId id, Cup *cup);

    CupUnitId id() const { return m_id; }
    Cup *cup() const { return m_cup; }
    void setCup(Cup *cup);

signals:
    void cupChanged();

private:
    CupUnitId m_id;
    // Cleared when the cup is deleted.
    QPointer<Cup> m_cup;
};

} // namespace cups
} // namespace core
