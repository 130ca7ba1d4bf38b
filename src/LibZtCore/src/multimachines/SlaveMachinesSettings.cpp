#include "multimachines/SlaveMachinesSettings.h"

namespace MultiMachines {

void SlaveMachinesSettings::setSkipProductCustomization(bool skip)
{
    if (m_skipProductCustomization == skip)
        return;
    m_skipProductCustomization = skip;
    emit skipProductCustomizationChanged();
}

} // namespace MultiMachines
