#pragma once

#include <QFileInfo>
#include <QString>

namespace bridge {
namespace interface {

// The "file://" source of a logo file the project's image rule admits; empty, with a Warning line of the
// signature, for any other file.
QString admittedLogoSource(char const *signature, QFileInfo const &file);

} // namespace interface
} // namespace bridge
