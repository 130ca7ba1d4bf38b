#include "erogation/ErogationManager.h"

void ErogationManager::setErogating(bool erogating)
{
    if (m_erogating == erogating)
        return;
    m_erogating = erogating;
    emit isErogatingChanged();
}

void ErogationManager::setActiveTest(int test)
{
    if (m_activeTest == test)
        return;
    m_activeTest = test;
    emit activeTestChanged();
}

bool ErogationManager::erogateTestRecipeOfType(Recipe *recipe, AbstractErogationProtocol::ErogationTestType type)
{
    m_testRequests.append({ recipe, type });
    return recipe && m_testAnswer;
}
