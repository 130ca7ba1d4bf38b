#pragma once

#include "ztgui_export.h"

#include <QByteArray>
#include <QColor>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class Configuration;
class GuiCustomizationImageIndex;

// The customer interface's theme. Sizes of 0 and empty colours mean "not customised": the styles keep their own;
// likewise an empty picture address leaves the package's own picture.
class ZTGUI_EXPORT GuiCustomization : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString backgroundSource MEMBER m_backgroundSource NOTIFY backgroundSourceChanged)
    Q_PROPERTY(QString logoSource MEMBER m_logoSource NOTIFY logoSourceChanged)
    Q_PROPERTY(QString leftArrowSource MEMBER m_leftArrowSource NOTIFY leftArrowSourceChanged)
    Q_PROPERTY(QString leftArrowSmallSource MEMBER m_leftArrowSmallSource NOTIFY leftArrowSmallSourceChanged)
    Q_PROPERTY(
        QString enterWebPagesImageSource MEMBER m_enterWebPagesImageSource NOTIFY enterWebPagesImageSourceChanged)
    Q_PROPERTY(
        QString leaveWebPagesImageSource MEMBER m_leaveWebPagesImageSource NOTIFY leaveWebPagesImageSourceChanged)
    Q_PROPERTY(QString useOwnCupImageSource MEMBER m_useOwnCupImageSource NOTIFY useOwnCupImageSourceChanged)
    Q_PROPERTY(QColor tilesColorOnSelection MEMBER m_tilesColorOnSelection WRITE setTilesColorOnSelection NOTIFY
            tilesColorOnSelectionChanged)
    Q_PROPERTY(bool headerShadesCustomizationTransparent MEMBER m_headerShadesCustomizationTransparent NOTIFY
            headerShadesCustomizationTransparentChanged)
    Q_PROPERTY(bool backgroundCustomizationTransparent MEMBER m_backgroundCustomizationTransparent NOTIFY
            backgroundCustomizationTransparentChanged)
    Q_PROPERTY(bool nutritionalInformationsSeparatorsTransparent MEMBER m_nutritionalInformationsSeparatorsTransparent
            NOTIFY nutritionalInformationsSeparatorsTransparentChanged)
    Q_PROPERTY(QString lightColor1 MEMBER m_lightColor1 WRITE setLightColor1 NOTIFY lightColor1Changed)
    Q_PROPERTY(QString lightColor2 MEMBER m_lightColor2 WRITE setLightColor2 NOTIFY lightColor2Changed)
    Q_PROPERTY(QString lightColor3 MEMBER m_lightColor3 WRITE setLightColor3 NOTIFY lightColor3Changed)
    Q_PROPERTY(QString darkColor1 MEMBER m_darkColor1 WRITE setDarkColor1 NOTIFY darkColor1Changed)
    Q_PROPERTY(QString darkColor2 MEMBER m_darkColor2 WRITE setDarkColor2 NOTIFY darkColor2Changed)
    Q_PROPERTY(QString darkColor3 MEMBER m_darkColor3 WRITE setDarkColor3 NOTIFY darkColor3Changed)
    Q_PROPERTY(int huge1Size MEMBER m_huge1Size NOTIFY huge1SizeChanged)
    Q_PROPERTY(int huge2Size MEMBER m_huge2Size NOTIFY huge2SizeChanged)
    Q_PROPERTY(int huge3Size MEMBER m_huge3Size NOTIFY huge3SizeChanged)
    Q_PROPERTY(int title1Size MEMBER m_title1Size NOTIFY title1SizeChanged)
    Q_PROPERTY(int title2Size MEMBER m_title2Size NOTIFY title2SizeChanged)
    Q_PROPERTY(int title3Size MEMBER m_title3Size NOTIFY title3SizeChanged)
    Q_PROPERTY(int title4Size MEMBER m_title4Size NOTIFY title4SizeChanged)
    Q_PROPERTY(int title5Size MEMBER m_title5Size NOTIFY title5SizeChanged)
    Q_PROPERTY(int body1Size MEMBER m_body1Size NOTIFY body1SizeChanged)
    Q_PROPERTY(int body2Size MEMBER m_body2Size NOTIFY body2SizeChanged)
    Q_PROPERTY(int body3Size MEMBER m_body3Size NOTIFY body3SizeChanged)
    Q_PROPERTY(int body4Size MEMBER m_body4Size NOTIFY body4SizeChanged)
    Q_PROPERTY(int body5Size MEMBER m_body5Size NOTIFY body5SizeChanged)
    Q_PROPERTY(int body6Size MEMBER m_body6Size NOTIFY body6SizeChanged)
    Q_PROPERTY(int body7Size MEMBER m_body7Size NOTIFY body7SizeChanged)
    Q_PROPERTY(int body8Size MEMBER m_body8Size NOTIFY body8SizeChanged)
    Q_PROPERTY(int body9Size MEMBER m_body9Size NOTIFY body9SizeChanged)
    Q_PROPERTY(int body10Size MEMBER m_body10Size NOTIFY body10SizeChanged)
    Q_PROPERTY(int body11Size MEMBER m_body11Size NOTIFY body11SizeChanged)
    Q_PROPERTY(int body12Size MEMBER m_body12Size NOTIFY body12SizeChanged)
    Q_PROPERTY(int body13Size MEMBER m_body13Size NOTIFY body13SizeChanged)
    Q_PROPERTY(int body14Size MEMBER m_body14Size NOTIFY body14SizeChanged)
    Q_PROPERTY(int body15Size MEMBER m_body15Size NOTIFY body15SizeChanged)
    Q_PROPERTY(int body16Size MEMBER m_body16Size NOTIFY body16SizeChanged)
    Q_PROPERTY(int body17Size MEMBER m_body17Size NOTIFY body17SizeChanged)
    Q_PROPERTY(QStringList customizationFiles READ customizationFiles NOTIFY customizationFilesChanged)
    Q_PROPERTY(QString customizationFileName READ customizationFileName NOTIFY customizationFileNameChanged)
    Q_PROPERTY(
        QString customizationName READ customizationName WRITE setCustomizationName NOTIFY customizationNameChanged)
    Q_PROPERTY(QString logoTossaniFooterSource MEMBER m_logoTossaniFooterSource NOTIFY logoTossaniFooterSourceChanged)
    Q_PROPERTY(QString secondBackgroundSource MEMBER m_secondBackgroundSource NOTIFY secondBackgroundSourceChanged)
    Q_PROPERTY(QString recipeCircleSource MEMBER m_recipeCircleSource NOTIFY recipeCircleSourceChanged)
    Q_PROPERTY(QString rightArrowSource MEMBER m_rightArrowSource NOTIFY rightArrowSourceChanged)
    Q_PROPERTY(QString backgroundBeverageOn MEMBER m_backgroundBeverageOn NOTIFY backgroundBeverageOnChanged)
    Q_PROPERTY(QString backgroundBeverageOff MEMBER m_backgroundBeverageOff NOTIFY backgroundBeverageOffChanged)
    Q_PROPERTY(QString beverageCarouselFront MEMBER m_beverageCarouselFront NOTIFY beverageCarouselFrontChanged)
    Q_PROPERTY(QString beverageCarouselBack MEMBER m_beverageCarouselBack NOTIFY beverageCarouselBackChanged)
    Q_PROPERTY(bool backgroundBeverageRotation READ backgroundBeverageRotation WRITE setBackgroundBeverageRotation
            NOTIFY backgroundBeverageRotationChanged)
    Q_PROPERTY(
        QString categoriesBackgroundColor MEMBER m_categoriesBackgroundColor NOTIFY categoriesBackgroundColorChanged)
    Q_PROPERTY(QString categoriesSelectedTextColor MEMBER m_categoriesSelectedTextColor NOTIFY
            categoriesSelectedTextColorChanged)

public:
    // How the files are read: no key handed over yet, enciphered under a non-zero key, or plain.
    enum EncryptionState
    {
        EncryptionNotYetKnown = 0,
        EncryptionEnciphered = 1,
        EncryptionPlain = 2
    };
    Q_ENUM(EncryptionState)

    explicit GuiCustomization(QObject *parent = nullptr);
    ~GuiCustomization() override;

    unsigned long long encryptionKey() const { return m_encryptionKey; }
    EncryptionState encryptionState() const { return m_encryptionState; }
    QString customizationFileName() const { return m_customizationFileName; }
    QStringList customizationFiles() const { return m_customizationFiles; }
    // After the last "/" of the stored name.
    QString customizationName() const;
    bool backgroundBeverageRotation() const { return m_backgroundBeverageRotation != 0; }
    // The footer logo when the configuration shows it, else empty.
    QString logoTossaniFooter() const;
    QString logoSource() const { return m_logoSource; }
    QString logoTossaniFooterSource() const { return m_logoTossaniFooterSource; }

    // Makes the file at that index of the list current; a file that cannot be read is not taken, with a toast.
    // Always false.
    Q_INVOKABLE bool selectCustomization(int index);
    // Writes the values into a new file of the folder (".json" added when missing) and makes it current; false for
    // a name that is not a plain file name or when it cannot be written.
    [[nodiscard]] Q_INVOKABLE bool saveAs(QString name);
    // 20 or more "*.json" entries in the folder.
    Q_INVOKABLE bool isGuiCustomizationFilesLimitReached() const;
    // Lists the folder's "*.json" files.
    void refreshCustomizationFiles();
    // Appends ".json" unless the name's last "." part is exactly "json".
    static void normalizeFilenameAsJson(QString &name);
    // The pictures of the current file as the last load indexed them; safe on any thread.
    std::shared_ptr<GuiCustomizationImageIndex const> images() const;

    // Writes the values into the file the configuration names, then reads it back; false when it cannot be
    // written.
    [[nodiscard]] Q_INVOKABLE bool save();
    // Reads the current file again unless it is the one the values come from.
    Q_INVOKABLE void cancel();

    // Appends the file's JSON section to the text; true when the text is not empty then.
    bool extractCustomizationJson(QString const &path, QString &text) const;
    // Sets the values from the JSON section; false, with nothing changed, when it does not parse.
    bool parseCustomizationJson(QString const &text);
    // The Base64 data line stored under the picture's name in the file, its line feed included; the built-in
    // picture when there is none.
    QByteArray getImageFromFile(QString const &imageName, QString const &path) const;
    // The same for the current file, through its index; safe on any thread.
    QByteArray getImage(QString const &imageName) const;
    // The Base64 data to write for a picture source: a picture of the file at the path, or a local file's bytes.
    QByteArray getImageBase64(QString const &source, QString const &path) const;
    // Everything after the last "/".
    static QString getImageName(QString const &source);
    // Appends one picture entry: its name line and its data line.
    static void insertImageInFile(QByteArray &text, QString const &imageName, QByteArray const &data);
    // The folder, one separator and the name.
    static QString makeFilePath(QString const &folder, QString const &name);
    QString defaultFactoryFile() const;

public slots:
    // Key of the customisation files.
    void setEncryptionKey(unsigned long long key);
    void onConfigurationChanged(Configuration const *configuration);
    // Reads the current file unless not forced and it is the one the values come from; without noFallback, a
    // file that cannot be read gives way to the default factory file. False when nothing could be read.
    bool reload(bool force, bool noFallback);
    // A file of the customisations folder; a name that reaches elsewhere keeps only its last part.
    void setCustomizationFileName(QString const &name);
    void setCustomizationFiles(QStringList const &files);

    // Each stores and signals only a value that differs; colours are lower-cased.
    void setCustomizationName(QString const &value);
    void setLogoSource(QString const &value);
    void setLogoTossaniFooterSource(QString const &value);
    void setBackgroundSource(QString const &value);
    void setSecondBackgroundSource(QString const &value);
    void setRecipeCircleSource(QString const &value);
    void setLightColor1(QString const &value);
    void setLightColor2(QString const &value);
    void setLightColor3(QString const &value);
    void setDarkColor1(QString const &value);
    void setDarkColor2(QString const &value);
    void setDarkColor3(QString const &value);
    void setHuge1Size(int value);
    void setHuge2Size(int value);
    void setHuge3Size(int value);
    void setTitle1Size(int value);
    void setTitle2Size(int value);
    void setTitle3Size(int value);
    void setTitle4Size(int value);
    void setTitle5Size(int value);
    void setBody1Size(int value);
    void setBody2Size(int value);
    void setBody3Size(int value);
    void setBody4Size(int value);
    void setBody5Size(int value);
    void setBody6Size(int value);
    void setBody7Size(int value);
    void setBody8Size(int value);
    void setBody9Size(int value);
    void setBody10Size(int value);
    void setBody11Size(int value);
    void setBody12Size(int value);
    void setBody13Size(int value);
    void setBody14Size(int value);
    void setBody15Size(int value);
    void setBody16Size(int value);
    void setBody17Size(int value);
    void setLeftArrowSmallSource(QString const &value);
    void setLeftArrowSource(QString const &value);
    void setRightArrowSource(QString const &value);
    void setBackgroundBeverageOn(QString const &value);
    void setBackgroundBeverageOff(QString const &value);
    void setBeverageCarouselFront(QString const &value);
    void setBeverageCarouselBack(QString const &value);
    // An invalid colour is not taken.
    void setTilesColorOnSelection(QColor const &value);
    // Any non-zero value is on.
    void setBackgroundBeverageRotation(int value);
    void setBackgroundCustomizationTransparent(bool value);
    void setNutritionalInformationsSeparatorsTransparent(bool value);
    void setHeaderShadesCustomizationTransparent(bool value);
    void setCategoriesBackgroundColor(QString const &value);
    void setCategoriesSelectedTextColor(QString const &value);
    void setEnterWebPagesImageSource(QString const &value);
    void setLeaveWebPagesImageSource(QString const &value);
    void setUseOwnCupImageSource(QString const &value);

signals:
    void webuiRestartRequired();
    void backgroundSourceChanged();
    void logoSourceChanged();
    void leftArrowSourceChanged();
    void leftArrowSmallSourceChanged();
    void enterWebPagesImageSourceChanged();
    void leaveWebPagesImageSourceChanged();
    void useOwnCupImageSourceChanged();
    void tilesColorOnSelectionChanged();
    void headerShadesCustomizationTransparentChanged();
    void backgroundCustomizationTransparentChanged();
    void nutritionalInformationsSeparatorsTransparentChanged();
    void lightColor1Changed();
    void lightColor2Changed();
    void lightColor3Changed();
    void darkColor1Changed();
    void darkColor2Changed();
    void darkColor3Changed();
    void huge1SizeChanged();
    void huge2SizeChanged();
    void huge3SizeChanged();
    void title1SizeChanged();
    void title2SizeChanged();
    void title3SizeChanged();
    void title4SizeChanged();
    void title5SizeChanged();
    void body1SizeChanged();
    void body2SizeChanged();
    void body3SizeChanged();
    void body4SizeChanged();
    void body5SizeChanged();
    void body6SizeChanged();
    void body7SizeChanged();
    void body8SizeChanged();
    void body9SizeChanged();
    void body10SizeChanged();
    void body11SizeChanged();
    void body12SizeChanged();
    void body13SizeChanged();
    void body14SizeChanged();
    void body15SizeChanged();
    void body16SizeChanged();
    void body17SizeChanged();
    void customizationFilesChanged();
    void customizationFileNameChanged();
    void customizationNameChanged();
    void logoTossaniFooterSourceChanged();
    void secondBackgroundSourceChanged();
    void recipeCircleSourceChanged();
    void rightArrowSourceChanged();
    void backgroundBeverageOnChanged();
    void backgroundBeverageOffChanged();
    void beverageCarouselFrontChanged();
    void beverageCarouselBackChanged();
    void backgroundBeverageRotationChanged();
    void categoriesBackgroundColorChanged();
    void categoriesSelectedTextColorChanged();

protected:
    // For subclasses that replace seams: the construction steps run when the subclass calls construct().
    struct DeferredConstruction
    {
    };
    GuiCustomization(DeferredConstruction, QObject *parent);
    void construct();
    // Whether the GUI manager uses the native interface: the web-UI steps are skipped then.
    virtual bool usesNativeGui() const;

private:
    unsigned long long m_encryptionKey = 0;
    EncryptionState m_encryptionState = EncryptionNotYetKnown;
    QStringList m_customizationFiles;
    mutable QMutex m_imagesMutex;
    std::shared_ptr<GuiCustomizationImageIndex const> m_images;
    QString m_backgroundSource;
    QString m_logoSource;
    QString m_leftArrowSource;
    QString m_leftArrowSmallSource;
    QString m_enterWebPagesImageSource;
    QString m_leaveWebPagesImageSource;
    QString m_useOwnCupImageSource;
    // The tile of a tapped product or category.
    QColor m_tilesColorOnSelection = QColor(0x00, 0xbf, 0xa5);
    bool m_headerShadesCustomizationTransparent = false;
    bool m_backgroundCustomizationTransparent = false;
    bool m_nutritionalInformationsSeparatorsTransparent = false;
    QString m_lightColor1;
    QString m_lightColor2;
    QString m_lightColor3;
    QString m_darkColor1;
    QString m_darkColor2;
    QString m_darkColor3;
    int m_huge1Size = 0;
    int m_huge2Size = 0;
    int m_huge3Size = 0;
    int m_title1Size = 0;
    int m_title2Size = 0;
    int m_title3Size = 0;
    int m_title4Size = 0;
    int m_title5Size = 20;
    int m_body1Size = 0;
    int m_body2Size = 0;
    int m_body3Size = 0;
    int m_body4Size = 0;
    int m_body5Size = 5;
    int m_body6Size = 5;
    int m_body7Size = 5;
    int m_body8Size = 5;
    int m_body9Size = 20;
    int m_body10Size = 20;
    int m_body11Size = 5;
    int m_body12Size = 15;
    int m_body13Size = 5;
    int m_body14Size = 5;
    int m_body15Size = 5;
    int m_body16Size = 5;
    int m_body17Size = 5;
    QString m_customizationName;
    QString m_logoTossaniFooterSource;
    QString m_secondBackgroundSource;
    QString m_recipeCircleSource;
    QString m_rightArrowSource;
    QString m_backgroundBeverageOn;
    QString m_backgroundBeverageOff;
    QString m_beverageCarouselFront;
    QString m_beverageCarouselBack;
    int m_backgroundBeverageRotation = 1;
    QString m_categoriesBackgroundColor;
    QString m_categoriesSelectedTextColor;
    QString m_customizationFolder;
    QString m_customizationFileName;
    QString m_customizationFilePath;
    QString m_lastLoadedPath;
    QString m_defaultFactoryName;

    bool _save(QString const &name);
    // getImageBase64 with the pictures of the file being replaced.
    static QByteArray imageBase64(QString const &source, GuiCustomizationImageIndex const &previous);
    // Hands the provider the pictures of the current path: indexed now, or looked up in the file until the next
    // load indexes them.
    void publishImages(bool indexed);
    void setImages(std::shared_ptr<GuiCustomizationImageIndex const> images);
    // Appends the JSON section of a file's text; true when the text is not empty then.
    static bool appendJsonSection(QByteArray const &bytes, QString &text);
    // A file source is read only from these folders.
    static bool isAllowedImageFile(QString const &path);
    // Not empty, no folder separator, not "." or "..", no NUL: a name that stays in the folder it is joined to.
    static bool isPlainFileName(QString const &name);
    static Configuration *currentConfiguration();
    // A plain name, or empty for the factory copy of a web-UI file.
    static bool isWebuiName(QString const &name);
    template <typename T> void assign(T &member, T const &value, void (GuiCustomization::*changed)());

    // File management and web-UI files
    Q_PROPERTY(QStringList factoryFilesList READ factoryFilesList CONSTANT)
    Q_PROPERTY(QStringList webuiCustomConfigFileFilters READ webuiCustomConfigFileFilters CONSTANT)
    Q_PROPERTY(QStringList webuiCustomConfigFiles READ webuiCustomConfigFiles NOTIFY webuiCustomConfigFilesChanged)
    Q_PROPERTY(QString webuiCustomConfigFileName READ webuiCustomConfigFileName NOTIFY webuiCustomConfigFileNameChanged)
    Q_PROPERTY(QStringList webuiCustomAppImageFileFilters READ webuiCustomAppImageFileFilters CONSTANT)
    Q_PROPERTY(
        QStringList webuiCustomAppImageFiles READ webuiCustomAppImageFiles NOTIFY webuiCustomAppImageFilesChanged)
    Q_PROPERTY(
        QString webuiCustomAppImageFileName READ webuiCustomAppImageFileName NOTIFY webuiCustomAppImageFileNameChanged)

public:
    // Copies a file; without replace an existing destination stays and the copy takes the first free name
    // "base_N.suffix". A replaced destination changes only once the whole copy is written.
    [[nodiscard]] static bool copyFile(QString const &source, QString const &destination, bool replace, bool makeExecutable);
    [[nodiscard]] static bool deleteFile(QString const &path);
    // A regular file copied into the customisations folder under its own name, numbered when it is taken.
    [[nodiscard]] Q_INVOKABLE bool importCustomization(QString const &path);
    // The current file copied to the folder text followed directly by its name.
    [[nodiscard]] Q_INVOKABLE bool exportCustomization(QString const &folder);
    [[nodiscard]] Q_INVOKABLE bool deleteCustomization(int index);
    // Base names of the factory copies.
    QStringList factoryFilesList();

    static QStringList webuiCustomConfigFileFilters();
    static QStringList webuiCustomAppImageFileFilters();
    static bool webuiAppImageCompatible(QString const &name);
    // Stores the applied web-UI configuration file's name in the configuration.
    static void saveWebuiConfigFile(QString const &name);
    QStringList webuiCustomConfigFiles() const { return m_webuiCustomConfigFiles; }
    QString webuiCustomConfigFileName() const { return m_webuiCustomConfigFileName; }
    QStringList webuiCustomAppImageFiles() const { return m_webuiCustomAppImageFiles; }
    QString webuiCustomAppImageFileName() const { return m_webuiCustomAppImageFileName; }
    void refreshWebuiCustomConfigFiles();
    void refreshWebuiCustomAppImageFiles();
    // Copy one file over the launcher's; true when a file was copied. An empty name is the factory copy.
    [[nodiscard]] bool applyWebuiCustomConfigFileName(QString const &name, bool force);
    [[nodiscard]] bool applyWebuiCustomAppImageFileName(QString const &name, bool force);
    // False when nothing was applied: no such entry, a refused name or a failed copy.
    Q_INVOKABLE bool selectWebuiCustomConfig(int index);
    Q_INVOKABLE bool selectWebuiCustomAppImage(int index);
    [[nodiscard]] Q_INVOKABLE bool importWebuiCustomConfig(QString const &path);
    [[nodiscard]] Q_INVOKABLE bool importWebuiCustomAppImage(QString const &path);
    [[nodiscard]] Q_INVOKABLE bool deleteWebuiCustomConfig(int index);
    [[nodiscard]] Q_INVOKABLE bool deleteWebuiCustomAppImage(int index);
    // The construction step and the configuration-change step of the web UI; nothing with the native interface.
    void createWebuiFolders();
    void followWebuiConfiguration();

public slots:
    void duplicateCustomizationFile(QString const &fileName, QString const &newName);
    // False when no factory copy replaced the user's file; the current file is read again either way.
    [[nodiscard]] bool restoreToFactory(QString const &baseName);
    void setWebuiCustomConfigFiles(QStringList const &files);
    void setWebuiCustomAppImageFiles(QStringList const &files);
    void setWebuiCustomConfigFileName(QString const &name);
    void setWebuiCustomAppImageFileName(QString const &name);
    void webuiFactoryReset();

signals:
    void webuiCustomConfigFilesChanged();
    void webuiCustomConfigFileNameChanged();
    void webuiCustomAppImageFilesChanged();
    void webuiCustomAppImageFileNameChanged();

private:
    enum class WebuiApply
    {
        Copied,
        Unchanged,
        Refused,
        Failed
    };
    [[nodiscard]] WebuiApply applyWebuiConfig(QString const &name, bool force);
    [[nodiscard]] WebuiApply applyWebuiAppImage(QString const &name, bool force);

    QStringList m_factoryFilesList;
    QStringList m_webuiCustomConfigFiles;
    QStringList m_webuiCustomAppImageFiles;
    QString m_webuiCustomConfigFileName = QStringLiteral("undefined.file");
    QString m_webuiCustomAppImageFileName = QStringLiteral("undefined.file");
    // End of file management and web-UI files
};
