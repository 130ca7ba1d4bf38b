/*
 * Turns a numeric failure code of the multicup module into readable text. The code is split into a
 * component and an error, each looked up in its own table of untranslated names, and the names are
 * translated when the text is built. If either lookup fails, the raw number is shown instead.
 */
#include "machine/multicup/ModuleFailure.h"

#include <QCoreApplication>
#include <QHash>

namespace multicup {

namespace {

QHash<int, char const *> const &componentNames()
{
    // QT_TRANSLATE_NOOP just marks the names for extraction; its context must stay equal to the
    // one passed to translate in detailsStr, or the translations aren't found.
    static QHash<int, char const *> const names { { 0, QT_TRANSLATE_NOOP("ModuleFailure", "Board") },
        { 1, QT_TRANSLATE_NOOP("ModuleFailure", "Cup Turret") },
        { 2, QT_TRANSLATE_NOOP("ModuleFailure", "Cup Holder") },
        { 3, QT_TRANSLATE_NOOP("ModuleFailure", "Cup Release") },
        { 4, QT_TRANSLATE_NOOP("ModuleFailure", "Cup Column") } };
    return names;
}

QHash<int, char const *> const &errorNames()
{
    // Codes 20 to 27 have the same numbers as the error values of AbstractMultiCupDeviceStatus,
    // but 1 and 2 have other meanings there.
    static QHash<int, char const *> const names { { 1, QT_TRANSLATE_NOOP("ModuleFailure", "No communication") },
        { 2, QT_TRANSLATE_NOOP("ModuleFailure", "Communication error") },
        { 20, QT_TRANSLATE_NOOP("ModuleFailure", "General error") },
        { 21, QT_TRANSLATE_NOOP("ModuleFailure", "Motor error") },
        { 22, QT_TRANSLATE_NOOP("ModuleFailure", "Motor current overuse") },
        { 23, QT_TRANSLATE_NOOP("ModuleFailure", "Motor blocked") },
        { 24, QT_TRANSLATE_NOOP("ModuleFailure", "Motor encoder error") },
        { 25, QT_TRANSLATE_NOOP("ModuleFailure", "Timeout") },
        { 26, QT_TRANSLATE_NOOP("ModuleFailure", "Home position error") },
        { 27, QT_TRANSLATE_NOOP("ModuleFailure", "Position error") } };
    return names;
}

} // namespace

QString ModuleFailure::detailsStr(int value) const
{
    int const component = value / 100;
    int const error = value % 100;
    auto const componentName = componentNames().constFind(component);
    auto const errorName = errorNames().constFind(error);
    // Both iterators must be checked before they are dereferenced below. Code 0 is unknown too, as
    // it gives component 0 with error 0, which has no name.
    if (value < 0 || componentName == componentNames().cend() || errorName == errorNames().cend())
        return QStringLiteral("Unknown multicup failure: %1").arg(value);
    return QStringLiteral("%1.%2 (%3 %4)")
        .arg(component)
        .arg(error, 2, 10, QLatin1Char('0'))
        .arg(QCoreApplication::translate("ModuleFailure", *componentName),
            QCoreApplication::translate("ModuleFailure", *errorName));
}

} // namespace multicup
