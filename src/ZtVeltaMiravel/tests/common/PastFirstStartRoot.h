#pragma once

#include <QString>

// A program root (the program in app/bin, share/ and launcher/ beside app/) staged as a NewFenzo past its first
// start: the machine files of PastFirstStartMachine (standard circuit, 230 V) and, when asked, the factory
// configuration group as the last configuration, with the equipment that circuit accepts (an espresso boiler
// alone), the program's theme "veltamiravel.json" without a default file, and the attached machines on with the
// group's snacks shared between the two simulated slaves at a coin price. What the root has already is kept: a machine database is updated, a last configuration left as it is.
// The path table is left on the root.
class PastFirstStartRoot
{
public:
    static bool stage(QString const &root, bool configuration, QString *error = nullptr);
};
