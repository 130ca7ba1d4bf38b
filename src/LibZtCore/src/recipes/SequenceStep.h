#pragma once

class AbstractPreparationStep;

// One entry of a recipe's step sequence: a step and the entry it follows (none for a first entry). Entries
// that follow the same entry run in parallel.
struct SequenceStep
{
    AbstractPreparationStep *step = nullptr;
    SequenceStep *previous = nullptr;
};
