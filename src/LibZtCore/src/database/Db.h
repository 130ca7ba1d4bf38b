#pragma once

namespace Db {

// Row ids start at 0; -1 marks an object that was never stored.
inline bool isIdValid(int id) { return id >= 0; }

// -1 marks a database without stored version.
inline bool isVersionValid(int version) { return version != -1; }

} // namespace Db
