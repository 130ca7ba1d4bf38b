#include "guicustomization/GuiCustomizationImageIndex.h"

#include "JsonText.h"
#include "LogFormatter.h"
#include "SimpleCrypt.h"
#include "guicustomization/GuiCustomizationDefaults.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

// Named, not anonymous: the folder's sources are built as one unit.
namespace guicustomizationimageindex {

// A line as text: up to its first NUL byte.
QString lineText(QByteArray const &line)
{
    int const nul = line.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? line : line.left(nul));
}

// Whether the line may parse as an object: "{" after an optional byte-order mark and blanks. Data lines of
// megabytes are passed over without decoding them.
bool mayBeObject(QByteArray const &line)
{
    int i = line.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < line.size() && (line.at(i) == ' ' || line.at(i) == '\t' || line.at(i) == '\r' || line.at(i) == '\n'))
        ++i;
    return i < line.size() && line.at(i) == '{';
}

// Walks the lines as the lookup does: stops at the end or at a line that begins with NUL (its text is empty);
// for each line that is a picture header, hands its name and the next line (raw, line feed included) to found,
// which answers whether to go on. The walk goes on from that next line: it may be a header itself.
template <typename Found> void walk(QByteArray const &text, Found &&found)
{
    int position = 0;
    auto lineAt = [&text](int start) {
        if (start >= text.size())
            return QByteArray();
        int const end = text.indexOf('\n', start);
        return text.mid(start, (end < 0 ? text.size() : end + 1) - start);
    };
    QLatin1String const nameKey(GuiCustomizationDefaults::ImageNameKey);
    while (true) {
        QByteArray const line = lineAt(position);
        // Decoded as far as a byte-order mark and the next character: what decides whether the text is empty.
        if (lineText(line.left(4)).isEmpty())
            return;
        position += line.size();
        if (!mayBeObject(line))
            continue;
        QJsonDocument const header = JsonText::parse(lineText(line).toUtf8());
        if (!header.isObject() || !header.object().contains(nameKey))
            continue;
        if (!found(header.object().value(nameKey).toString(), lineAt(position)))
            return;
    }
}

} // namespace guicustomizationimageindex

using namespace guicustomizationimageindex;

GuiCustomizationImageIndex::GuiCustomizationImageIndex(QString path, bool decipher, quint64 key)
    : m_path(std::move(path))
    , m_decipher(decipher)
    , m_key(key)
{
}

std::shared_ptr<GuiCustomizationImageIndex const> GuiCustomizationImageIndex::build(
    QString const &path, bool decipher, quint64 key, QByteArray *text, bool *read)
{
    std::shared_ptr<GuiCustomizationImageIndex> images(new GuiCustomizationImageIndex(path, decipher, key));
    // Taken before the read: a change during it makes the index stale, not wrong.
    QFileInfo const info(path);
    images->m_existed = info.exists();
    images->m_size = info.size();
    images->m_modified = info.lastModified();
    QByteArray bytes;
    bool const readable = readFile(path, decipher, key, bytes);
    if (readable)
        images->index(bytes);
    images->m_indexed = true;
    if (read)
        *read = readable;
    if (text)
        *text = std::move(bytes);
    return images;
}

std::shared_ptr<GuiCustomizationImageIndex const> GuiCustomizationImageIndex::unbuilt(
    QString const &path, bool decipher, quint64 key)
{
    return std::shared_ptr<GuiCustomizationImageIndex const>(new GuiCustomizationImageIndex(path, decipher, key));
}

bool GuiCustomizationImageIndex::isCurrent() const
{
    if (!m_indexed)
        return false;
    QFileInfo const info(m_path);
    return info.exists() == m_existed && info.size() == m_size && info.lastModified() == m_modified;
}

void GuiCustomizationImageIndex::index(QByteArray const &text)
{
    walk(text, [this](QString const &name, QByteArray const &data) {
        if (!m_data.contains(name))
            m_data.insert(name, data);
        return true;
    });
}

QByteArray GuiCustomizationImageIndex::lookUp(QString const &name) const
{
    if (isCurrent())
        return m_data.value(name);
    QByteArray text;
    if (!readFile(m_path, m_decipher, m_key, text))
        return QByteArray();
    return scan(text, name);
}

QByteArray GuiCustomizationImageIndex::image(QString const &name) const { return orBuiltIn(lookUp(name), name); }

bool GuiCustomizationImageIndex::readFile(QString const &path, bool decipher, quint64 key, QByteArray &bytes)
{
    bytes.clear();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    if (!decipher)
        return true;
    SimpleCrypt cipher(key);
    // What is plainly no cipher text is refused here, before the cipher warns about it.
    if (bytes.size() > 2 && cipher.checkVersion(bytes)) {
        bytes = cipher.decryptToByteArray(bytes);
        if (cipher.lastError() == SimpleCrypt::ErrorNoError)
            return true;
    }
    // The key is never logged.
    LogFormatter(LogLevel::Warning).log(Log::Customization) << Q_FUNC_INFO << "Customization decryption failed!";
    bytes.clear();
    return false;
}

QByteArray GuiCustomizationImageIndex::scan(QByteArray const &text, QString const &name)
{
    QByteArray result;
    walk(text, [&name, &result](QString const &entry, QByteArray const &data) {
        if (entry != name)
            return true;
        result = data;
        return false;
    });
    return result;
}

QByteArray GuiCustomizationImageIndex::orBuiltIn(QByteArray const &data, QString const &name)
{
    if (!data.trimmed().isEmpty())
        return data;
    QByteArray const builtIn = GuiCustomizationDefaults::builtInImageBase64(name);
    return builtIn.isEmpty() ? QByteArray(GuiCustomizationDefaults::imageNotFoundArray) : builtIn;
}
