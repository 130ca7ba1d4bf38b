#pragma once

#include "machine/InputsCheck.h"

// The actuator board's digital-input words with one micro-switch pressed: 0 waste bucket full (word 0 bit 5),
// 1 drip tray full (word 0 bit 5), 2 drip tray removed (word 1 bit 4 clear), 3 stirrer (word 1 bit 1 clear);
// any other value presses none. Unless pressed, the drip tray is present and the stirrer released.
inline InputsCheck::SingleBitsABInputsData microSwitchWords(int micro)
{
    InputsCheck::SingleBitsABInputsData words;
    words.word1 = (1 << 4) | (1 << 1);
    if (micro == 0 || micro == 1)
        words.word0 |= 1 << 5;
    if (micro == 2)
        words.word1 &= ~(1 << 4);
    if (micro == 3)
        words.word1 &= ~(1 << 1);
    return words;
}
