#pragma once

#include "ztgui_export.h"

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QString>

class Configuration;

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
    Q_PROPERTY(QColor tilesColorOnSelection MEMBER m_tilesColorOnSelection NOTIFY tilesColorOnSelectionChanged)
    Q_PROPERTY(bool headerShadesCustomizationTransparent MEMBER m_headerShadesCustomizationTransparent NOTIFY
            headerShadesCustomizationTransparentChanged)
    Q_PROPERTY(bool backgroundCustomizationTransparent MEMBER m_backgroundCustomizationTransparent NOTIFY
            backgroundCustomizationTransparentChanged)
    Q_PROPERTY(bool nutritionalInformationsSeparatorsTransparent MEMBER m_nutritionalInformationsSeparatorsTransparent
            NOTIFY nutritionalInformationsSeparatorsTransparentChanged)
    Q_PROPERTY(QString lightColor1 MEMBER m_lightColor1 NOTIFY lightColor1Changed)
    Q_PROPERTY(QString lightColor2 MEMBER m_lightColor2 NOTIFY lightColor2Changed)
    Q_PROPERTY(QString lightColor3 MEMBER m_lightColor3 NOTIFY lightColor3Changed)
    Q_PROPERTY(QString darkColor1 MEMBER m_darkColor1 NOTIFY darkColor1Changed)
    Q_PROPERTY(QString darkColor2 MEMBER m_darkColor2 NOTIFY darkColor2Changed)
    Q_PROPERTY(QString darkColor3 MEMBER m_darkColor3 NOTIFY darkColor3Changed)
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
    Q_PROPERTY(QString customizationFileName READ customizationFileName NOTIFY customizationFileNameChanged)
    Q_PROPERTY(QString customizationName MEMBER m_customizationName NOTIFY customizationNameChanged)
    Q_PROPERTY(QString logoTossaniFooterSource MEMBER m_logoTossaniFooterSource NOTIFY logoTossaniFooterSourceChanged)
    Q_PROPERTY(QString secondBackgroundSource MEMBER m_secondBackgroundSource NOTIFY secondBackgroundSourceChanged)
    Q_PROPERTY(QString recipeCircleSource MEMBER m_recipeCircleSource NOTIFY recipeCircleSourceChanged)
    Q_PROPERTY(QString rightArrowSource MEMBER m_rightArrowSource NOTIFY rightArrowSourceChanged)
    Q_PROPERTY(QString backgroundBeverageOn MEMBER m_backgroundBeverageOn NOTIFY backgroundBeverageOnChanged)
    Q_PROPERTY(QString backgroundBeverageOff MEMBER m_backgroundBeverageOff NOTIFY backgroundBeverageOffChanged)
    Q_PROPERTY(QString beverageCarouselFront MEMBER m_beverageCarouselFront NOTIFY beverageCarouselFrontChanged)
    Q_PROPERTY(QString beverageCarouselBack MEMBER m_beverageCarouselBack NOTIFY beverageCarouselBackChanged)
    Q_PROPERTY(
        bool backgroundBeverageRotation MEMBER m_backgroundBeverageRotation NOTIFY backgroundBeverageRotationChanged)
    Q_PROPERTY(
        QString categoriesBackgroundColor MEMBER m_categoriesBackgroundColor NOTIFY categoriesBackgroundColorChanged)
    Q_PROPERTY(QString categoriesSelectedTextColor MEMBER m_categoriesSelectedTextColor NOTIFY
            categoriesSelectedTextColorChanged)

public:
    explicit GuiCustomization(QObject *parent = nullptr);

    unsigned long long encryptionKey() const { return m_encryptionKey; }
    QString customizationFileName() const { return m_customizationFileName; }

    // Writes the values into the file the configuration names, then reads it back; false when it cannot be
    // written.
    Q_INVOKABLE bool save();
    // Reads the current file again unless it is the one the values come from.
    Q_INVOKABLE void cancel();

    // Appends the file's JSON section to the text; true when the text is not empty then.
    bool extractCustomizationJson(QString const &path, QString &text) const;
    // Sets the values from the JSON section; false, with nothing changed, when it does not parse.
    bool parseCustomizationJson(QString const &text);
    // The Base64 data line stored under the picture's name in the file; empty when there is none.
    QByteArray getImageFromFile(QString const &imageName, QString const &path) const;
    // The same for the current file.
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

private:
    unsigned long long m_encryptionKey = 0;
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
    bool m_backgroundBeverageRotation = true;
    QString m_categoriesBackgroundColor;
    QString m_categoriesSelectedTextColor;
    QString m_customizationFolder;
    QString m_customizationFileName;
    QString m_customizationFilePath;
    QString m_lastLoadedPath;
    QString m_defaultFactoryName;

    bool _save(QString const &name);
    // The file's bytes, deciphered under the key when there is one; empty when it cannot be read.
    QByteArray readFile(QString const &path) const;
    // getImageBase64 on the deciphered text of the file being replaced.
    static QByteArray imageBase64(QString const &source, QByteArray const &fileText);
    // The data line stored under the picture's name in a file's deciphered text; empty when none.
    static QByteArray imageInText(QByteArray text, QString const &imageName);
};
