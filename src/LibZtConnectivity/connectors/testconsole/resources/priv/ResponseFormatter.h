#pragma once

#include "ztconnectivity_export.h"

#include <QString>

namespace testconsole {
namespace resources {
namespace priv {

// The indented listings of the show commands: object lines " * title: value", attribute lines " - name: value".
class ZTCONNECTIVITY_EXPORT ResponseFormatter
{
public:
    ResponseFormatter() = default;

    void appendAttribute(QString const &name, QString const &value);
    void beginSection(QString const &title, QString const &value);
    void endSection();
    QString text() const { return m_text; }
    int depth() const { return m_currentTab; }

private:
    void appendLine(QString const &marker, QString const &label, QString const &value);

    QString m_text;
    QString const m_objectMarker = QStringLiteral(" * ");
    QString const m_attributeMarker = QStringLiteral(" - ");
    QString const m_separator = QStringLiteral(": ");
    int m_currentTab = 0;
    QString const m_indentation = QStringLiteral("   ");
    QString const m_lineEnd = QStringLiteral("\n");
};

} // namespace priv
} // namespace resources
} // namespace testconsole
