/*
 * Builds an indented text listing line by line. beginSection and endSection move a shared depth
 * that appendLine turns into leading blanks, so each begin needs its matching end or the lines
 * that follow are indented wrongly.
 */
#include "ResponseFormatter.h"

#include "common/GLogs.h"

#include "kio/persistence/Logs.h"

namespace testconsole {
namespace resources {
namespace priv {

void ResponseFormatter::appendLine(QString const &marker, QString const &label, QString const &value)
{
    // At depth 1 the attribute "id" with value "7" becomes "    - id: 7": three blanks of
    // indentation, then the marker.
    m_text += m_indentation.repeated(m_currentTab) + marker + label + m_separator + value + m_lineEnd;
}

void ResponseFormatter::appendAttribute(QString const &name, QString const &value)
{
    appendLine(m_attributeMarker, name, value);
}

void ResponseFormatter::beginSection(QString const &title, QString const &value)
{
    // The title is written before the depth grows, so it stands one level above its content.
    appendLine(m_objectMarker, title, value);
    ++m_currentTab;
}

void ResponseFormatter::endSection()
{
    if (m_currentTab > 0) {
        --m_currentTab;
        return;
    }
    // A listing that closes more sections than it opened: reported, the depth stays at 0.
    if (connectivity::gLogs)
        connectivity::gLogs->push(kio::persistence::Logs::Level::Error, kio::persistence::Logs::Module::Global,
            QLatin1String(Q_FUNC_INFO) + QStringLiteral(" Assertion failed: m_currentTab > 0"));
}

} // namespace priv
} // namespace resources
} // namespace testconsole
