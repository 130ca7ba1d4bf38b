#pragma once

#include "ztbridge_export.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class Configuration;

namespace bridge {

// The configuration's images (and the GUI customisation's) as PNG files, written once per stored text and
// reused while the text is unchanged. One store per process; its files go when the configuration changes and
// at the end. Every folder lies below the system root and must be the process's own, closed to others.
class ZTBRIDGE_EXPORT LocalImageStore : public QObject
{
    Q_OBJECT

public:
    static QString const TamberFolder;
    static QString const ImageFolder;
    static QString const NutritionalFolder;
    static QString const CanisterProductFolder;
    static QString const BeverageFolder;
    static QString const CanisterFolder;
    static QString const CupTypeFolder;
    static QString const CategoryFolder;
    static QString const ProductFilterFolder;

    enum class ImgEntity
    {
        NutritionalImage = 0,
        CanisterProductImage = 1,
        BeverageImage = 2,
        CanisterImage = 3,
        CupTypeImage = 4,
        CategoryImage = 5,
        GuiCustomizationImage = 6,
        ProductFilterImage = 7
    };

    struct Key
    {
        std::optional<QString> name;
        std::optional<std::int32_t> id;

        bool operator==(Key const &other) const { return name == other.name && id == other.id; }
    };

    struct CacheData
    {
        QString path;
        quint16 checksum = 0;
    };

    using CacheMap = QHash<Key, CacheData>;
    using Loader = std::function<QByteArray(Key const &)>;

    struct ImgEntityData
    {
        CacheMap cache;
        QString folder;
    };

    // The process's store, switched to the core's current configuration first.
    static LocalImageStore &instance();

    ~LocalImageStore() override;

    void setConfiguration(Configuration *configuration);
    // Deletes every remembered file and forgets them.
    void clear();

    QString getNutritionalImage(QString const &field, int id) const;
    QString getCanisterProductImage(QString const &field, int id) const;
    QString getBeverageImage(QString const &field, int id) const;
    QString getCanisterImage(QString const &field, int id) const;
    QString getCupTypeImage(int id) const;
    QString getCategoryImage(int id) const;
    // Only a plain base name is served: anything else answers the empty path.
    QString getGuiCustomizationImage(QString const &name);
    QString getProductFilterImage(int id);

    // The path of the key's file, written when the loaded text is new or changed; empty for an empty text.
    // Throws std::runtime_error when the file cannot be written.
    static QString const &getImage(
        CacheMap &cache, Key const &key, QString const &fileName, QString const &folder, Loader const &loader);
    // Writes the Base64 image as folder + fileName + ".PNG" and answers that path; throws std::runtime_error.
    [[nodiscard]] static QString saveImage(QByteArray const &base64, QString const &folder, QString const &fileName);
    static QString imageNameFromId(int id);
    static QString imageNameFromTypeId(QString const &field, int id);
    void createDirectories();

    // The folder as written: below the system root.
    static QString rootedFolder(QString const &folder);

private:
    LocalImageStore();

    QString configurationImage(ImgEntity entity, Key const &key, QString const &fileName,
        std::function<QByteArray(Configuration *)> const &load) const;
    void switchTo(Configuration *configuration);
    void removeFiles(bool report);

    QPointer<Configuration> m_configuration;
    // A configuration was served: a null guard then means it has been destroyed.
    bool m_serving = false;
    mutable QHash<ImgEntity, ImgEntityData> m_entities;
};

ZTBRIDGE_EXPORT uint qHash(LocalImageStore::Key const &key, uint seed = 0);
ZTBRIDGE_EXPORT uint qHash(LocalImageStore::ImgEntity entity, uint seed = 0);

} // namespace bridge
