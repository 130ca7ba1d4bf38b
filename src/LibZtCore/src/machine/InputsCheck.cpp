#include "machine/InputsCheck.h"

void InputsCheck::setMicroSwitches(bool wasteBucketFull, bool dripTrayFull, bool dripTrayPresent, bool stirrerMicro)
{
    m_wasteBucketFull = wasteBucketFull;
    m_dripTrayFull = dripTrayFull;
    m_dripTrayPresent = dripTrayPresent;
    m_stirrerMicro = stirrerMicro;
}
