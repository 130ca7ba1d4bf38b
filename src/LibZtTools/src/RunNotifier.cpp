#include "RunNotifier.h"

namespace zttools {

void RunNotifier::run() { emit m_emitter.notify(); }

RunNotifier::~RunNotifier() = default;

} // namespace zttools
