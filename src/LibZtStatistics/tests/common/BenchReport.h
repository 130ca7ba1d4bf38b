#pragma once

#include <QString>
#include <QStringList>

// The products of the benchmarks' report of about 50 KB.
constexpr int BenchReportProductCount = 1100;

inline QStringList benchReportProducts(int count = BenchReportProductCount)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("Product number %1").arg(i));
    return names;
}
