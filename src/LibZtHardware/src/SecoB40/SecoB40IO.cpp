#include "SecoB40/SecoB40IO.h"

SecoB40IO::SecoB40IO(QObject *parent)
    : BoardDigitalIO(parent)
{
}

void SecoB40IO::init(QList<int> inputs, QList<int> outputs) { BoardDigitalIO::init(inputs, outputs); }
