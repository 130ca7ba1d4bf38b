/*
 * Holds the settings pointer and version numbers shared by the environment classes, and runs
 * start-up through three virtual phases that do nothing at this level. createEnvironment belongs
 * after construction, since a virtual call from this constructor would not reach the overrides.
 */
#include "AbstractEnvironment.h"

#include "AbstractSettings.h"
#include "ZtAssert.h"

#include <cstdlib>

AbstractEnvironment::AbstractEnvironment(AbstractSettings *settings, QObject *parent)
    : QObject(parent)
    , m_pSettings(settings)
{
    if (!settings) {
        printReleaseAssertMsg(
            "settings", "Setting a valid Settings instance is mandatory for AbstractEnvironment", __FILE__, __LINE__);
        // Does not return, so a constructed environment has non-null settings.
        std::exit(1);
    }
}

AbstractEnvironment::~AbstractEnvironment() = default;

void AbstractEnvironment::createEnvironment()
{
    initialize();
    instantiateModules();
    initializeModules();
}

void AbstractEnvironment::initialize() { }

void AbstractEnvironment::instantiateModules() { }

void AbstractEnvironment::initializeModules() { }

void AbstractEnvironment::setApplicationVersion(int major, int minor, int patch)
{
    m_versionMajor = major;
    m_versionMinor = minor;
    m_versionPatch = patch;
}

QString AbstractEnvironment::applicationVersionString() const
{
    // 2, 0 and 13 give "2.0.13"; before setApplicationVersion the result is "0.0.0".
    return QStringLiteral("%1.%2.%3").arg(m_versionMajor).arg(m_versionMinor).arg(m_versionPatch);
}

QString AbstractEnvironment::applicationVersionDescriptionString() const
{
    return applicationVersionString() + QStringLiteral(" Release");
}
