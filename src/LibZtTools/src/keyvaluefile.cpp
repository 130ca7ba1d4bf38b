#include "keyvaluefile.h"

#include "LogFormatter.h"
#include "System.h"

#include <QFile>
#include <QSaveFile>

namespace {

char const *const kLoadSignature
    = "optional<QMap<QString, QString> > zttools::keyvaluefile::load(const QString&, bool)";
char const *const kSaveSignature = "bool zttools::keyvaluefile::save(const QString&, const QMap<QString, QString>&)";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

QByteArray trimmedLine(QByteArray line)
{
    int const zero = line.indexOf('\0');
    if (zero >= 0)
        line.truncate(zero);
    int begin = 0;
    int end = line.size();
    while (begin < end && isBlank(line.at(begin)))
        ++begin;
    while (end > begin && isBlank(line.at(end - 1)))
        --end;
    return line.mid(begin, end - begin);
}

bool holdsLineBreakOrNul(QString const &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) || text.contains(QChar(0));
}

// Why the entry cannot be written so that it reads back the same; empty when it can.
char const *refusal(QString const &key, QString const &value)
{
    if (holdsLineBreakOrNul(key))
        return "Refusing key holding a line break or NUL";
    if (holdsLineBreakOrNul(value))
        return "Refusing value holding a line break or NUL";
    if (key.contains(QLatin1Char('=')))
        return "Refusing key holding \"=\"";
    if (key.startsWith(QLatin1Char('#')))
        return "Refusing key beginning with \"#\"";
    return nullptr;
}

} // namespace

namespace zttools {
namespace keyvaluefile {

optional<QMap<QString, QString>> load(QString const &fileName, bool warnOnFailure)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (warnOnFailure)
            LogFormatter(LogLevel::Warning).log(Log::Global) << kLoadSignature << "Failed opening file" << fileName;
        return {};
    }

    QMap<QString, QString> values;
    for (;;) {
        QByteArray const raw = file.readLine();
        if (raw.isEmpty())
            break;
        QByteArray const line = trimmedLine(raw);
        if (line.startsWith('#'))
            continue;
        int const equal = line.indexOf('=');
        if (equal < 0)
            values.insert(QString::fromUtf8(line), QStringLiteral("1"));
        else
            values.insert(QString::fromUtf8(line.left(equal)), QString::fromUtf8(line.mid(equal + 1)));
    }
    return values;
}

[[nodiscard]] bool save(QString const &fileName, QMap<QString, QString> const &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (char const *reason = refusal(it.key(), it.value())) {
            LogFormatter(LogLevel::Warning).log(Log::Global)
                << kSaveSignature << reason << it.key() << "not saving file" << fileName;
            return false;
        }
    }

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        LogFormatter(LogLevel::Warning).log(Log::Global) << kSaveSignature << "Failed opening file" << fileName;
        return false;
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        QByteArray const line = QStringLiteral("%1=%2\n").arg(it.key(), it.value()).toUtf8();
        if (file.write(line) != line.size()) {
            LogFormatter(LogLevel::Warning).log(Log::Global) << kSaveSignature << "Failed writing to file" << fileName;
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        LogFormatter(LogLevel::Warning).log(Log::Global)
            << kSaveSignature << "Failed writing to file" << fileName << file.errorString();
        return false;
    }
    if (!System::syncFile(fileName)) {
        LogFormatter(LogLevel::Error).log(Log::Global) << kSaveSignature << "Failed syncing file" << fileName;
        return false;
    }
    return true;
}

void print(QMap<QString, QString> const &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        LogFormatter(LogLevel::Info).log(Log::Global).noquote() << it.key() + QLatin1Char('=') + it.value();
}

} // namespace keyvaluefile
} // namespace zttools
