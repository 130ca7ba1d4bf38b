#pragma once

#include "coffeetogo/AbstractCoffeeToGo.h"
#include "ztcore_export.h"

namespace CoffeeToGoMachine {

class CoffeeToGoManager;

// The attached coffee-to-go unit; it answers from the manager's table of the device's answers.
class ZTCORE_EXPORT CoffeeToGo : public AbstractCoffeeToGo
{
    Q_OBJECT

public:
    explicit CoffeeToGo(CoffeeToGoManager *manager);

    bool isSelectionAvailable(int selectionNumber, bool isLid) const override;

private:
    CoffeeToGoManager *m_pManager;
};

} // namespace CoffeeToGoMachine
