#pragma once

// The application's version numbers, shared by the environment and the updater link.
namespace ztstandardplatform {

constexpr int applicationVersionMajor = 1;
constexpr int applicationVersionMinor = 4;
constexpr int applicationVersionPatch = 13;

} // namespace ztstandardplatform
