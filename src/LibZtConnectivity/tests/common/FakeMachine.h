/*
 * Stands in for the machine with objects that hold no data of their own: they read their
 * adjustable answers from FakeCatalogue and write there what they were told to do. File transfers,
 * selections and deliveries go through call() first, so throwOnCall can make them fail, whereas
 * log lines bypass it and are kept even then. FakeTavlo, FakeStates and FakeManagement must be
 * constructed before a test uses their catalogue pointers, which are null otherwise. The remaining
 * methods give fixed neutral answers or do nothing.
 */
#pragma once

#include "FakeCatalogue.h"

#include "kio/connectivity/Management.h"
#include "kio/interface/Selection.h"
#include "kio/misc/States.h"
#include "kio/payment/Tavlo.h"
#include "kio/persistence/Logs.h"
#include "kio/staticsettings/Paths.h"

#include <cstdio>
#include <cstdlib>

// The machine-side interfaces over FakeCatalogue. The signal-carrying fakes publish themselves there, so that a
// test can emit their signals.
class FakeTavlo : public kio::payment::Tavlo
{
public:
    explicit FakeTavlo(QObject *parent)
        : Tavlo(parent)
    {
        FakeCatalogue::instance().tavlo = this;
    }
    ~FakeTavlo() override
    {
        // Clears the pointer only if it still names this object. When a second fake is built
        // before the first is destroyed, the pointer already names the second, and the late
        // destructor of the first must not wipe it.
        if (FakeCatalogue::instance().tavlo == this)
            FakeCatalogue::instance().tavlo = nullptr;
    }

    void fileToDevice(FileType fileType, QByteArray const &fileData) override
    {
        // The number in the text is the enum value of the file type. If this throws, sentFiles
        // gains no entry, so calls can be longer than sentFiles.
        FakeCatalogue::instance().call(QStringLiteral("fileToDevice %1").arg(static_cast<int>(fileType)));
        FakeCatalogue::instance().sentFiles.emplace_back(fileType, fileData);
    }
    bool isExecutiveAlignmentPending() const override { return false; }
    bool isFileTransferInProgress() const override { return false; }
};

class FakeStates : public kio::misc::States
{
public:
    explicit FakeStates(QObject *parent)
        : States(parent)
    {
        FakeCatalogue::instance().states = this;
    }
    ~FakeStates() override
    {
        if (FakeCatalogue::instance().states == this)
            FakeCatalogue::instance().states = nullptr;
    }

    // Reads the catalogue afresh at each call, but changing state there emits nothing. A test that
    // wants listeners to notice sets state first and then emits through the published pointer, so
    // that a slot asking for status() sees the new value.
    Status status() const override
    {
        Status status;
        status.state = FakeCatalogue::instance().state;
        return status;
    }
    // Both callbacks are dropped without being run, so code that continues inside one of them
    // stops here under test.
    void addConfigurationTask(std::function<void()> &&, std::function<void()> &&) override { }
};

class FakeSelection : public kio::interface::Selection
{
public:
    explicit FakeSelection(QObject *parent)
        : Selection(parent)
    {
    }

    // Stays empty even after setSelection() has returned true; what was selected is found in the
    // catalogue's selections.
    nonstd::optional<CurrentSelection> selection() const override { return nonstd::nullopt; }
    std::vector<kio::products::Customizations::Customization> selectionCustomizations() const override { return {}; }
    nonstd::optional<kio::ProductDbId> currentDispensedProduct() const override { return nonstd::nullopt; }
    void setSelectionQRCode(kio::QRCodeData const &) override { }
    SelectionResult quickCodeSelectionAvailable(QuickCodeId const &) const override
    {
        return SelectionResult::SelectionFailed;
    }
    void setSelectionFromQuickCode(QuickCodeId const &) override { }
    void setSelectionCustomizationsFromQuickCode(QuickCodeId const &) override { }
    QuickCodeId getQuickCodeForSelection() const override { return QuickCodeId(0u); }
    bool quickSelectionAvailableForProduct(kio::ProductDbId) const override { return false; }
    void updateSelectionRecipe() override { }
    // Succeeds for whatever id it gets, known to the catalogue or not. An empty id is stored as
    // well, so clearing a selection appears as an empty entry in selections.
    bool setSelection(nonstd::optional<kio::ProductDbId> id) override
    {
        FakeCatalogue::instance().call(QStringLiteral("setSelection"));
        FakeCatalogue::instance().selections.push_back(id);
        return true;
    }
    // Refuses and leaves no record, unlike setSelection(), so a test can't tell from the catalogue
    // that it was called.
    bool setSelectionUpdateUI(nonstd::optional<kio::ProductDbId>) override { return false; }
    void startDelivery() override
    {
        FakeCatalogue::instance().call(QStringLiteral("startDelivery"));
        // Only counts: no state changes and no signal follows, so a test has to play the progress
        // of the delivery itself.
        ++FakeCatalogue::instance().deliveries;
    }
    bool waitingForCup() const override { return false; }
    nonstd::optional<QString> resultMessage(SelectionResult) const override { return nonstd::nullopt; }
};

// The log accessor: lines kept in FakeCatalogue; a release assertion prints its texts and ends the process with 1.
class FakeLogs : public kio::persistence::Logs
{
public:
    explicit FakeLogs(QObject *parent)
        : Logs(parent)
    {
    }

    void push(Level level, Module module, QString const &text) override
    {
        // Bypasses call(), so logging neither appears in calls nor throws, and code that logs a
        // caught exception keeps working while throwOnCall is on.
        FakeCatalogue::instance().logLines.push_back({ level, module, text });
    }
    QString exportEventsHistory(
        nonstd::optional<QDate> const &, nonstd::optional<QDate> const &, std::uint32_t, std::uint32_t) const override
    {
        return QString();
    }
    QString exportFailureHistory() const override { return QString(); }
    // Ignored, so execution goes on past a failed debug assertion, with no line logged.
    void onDebugAssertFail(char const *, char const *, char const *, std::int32_t) override { }
    [[noreturn]] void onReleaseAssertFail(
        char const *condition, char const *message, char const *file, std::int32_t line) override
    {
        std::fprintf(stderr, "Release assertion failed: %s: %s (%s:%d)\n", condition, message, file, line);
        // Flushed by hand because _Exit runs no exit handlers or static destructors and need not
        // write out buffered output. Ending this way keeps the fakes from being torn down in the
        // middle of a failure.
        std::fflush(stderr);
        std::_Exit(1);
    }
    // Every custom log shares one list, whose address serves as the id. A second creation raises
    // the count and replaces the stored config but leaves earlier lines in place, and the methods
    // below ignore the id they are given.
    RotatingLogId createCustomLog(CustomLogConfig const &config) override
    {
        FakeCatalogue::instance().customConfig = config;
        ++FakeCatalogue::instance().customLogsCreated;
        return &FakeCatalogue::instance().customLines;
    }
    void pushToCustomLog(RotatingLogId, QString const &text) override
    {
        FakeCatalogue::instance().customLines.append(text);
    }
    QString getCustomLogContents(RotatingLogId, LinesOrder order) override
    {
        QStringList lines = trimmed();
        if (order == LinesOrder::NewestFirst)
            std::reverse(lines.begin(), lines.end());
        return lines.join(QLatin1Char('\n'));
    }
    // Pages count from 0 and are cut after the order is applied. With lines a to e, newest first
    // and a page size of 2, page 1 skips e and d and returns c and b. A page past the end gives an
    // empty string.
    QString getCustomLogPage(RotatingLogId, std::uint32_t page, std::uint32_t pageSize, LinesOrder order) override
    {
        QStringList lines = trimmed();
        if (order == LinesOrder::NewestFirst)
            std::reverse(lines.begin(), lines.end());
        return lines.mid(static_cast<int>(page * pageSize), static_cast<int>(pageSize)).join(QLatin1Char('\n'));
    }

private:
    // Removes one trailing newline from each line, since the callers join with newlines and would
    // otherwise show blank lines between entries: "a\n" and "b" come out as "a\nb". Works on a
    // copy, so customLines keeps the text as pushed.
    static QStringList trimmed()
    {
        QStringList lines;
        for (QString const &line : FakeCatalogue::instance().customLines)
            lines.append(line.endsWith(QLatin1Char('\n')) ? line.chopped(1) : line);
        return lines;
    }
};

// Only the image and log folders can be set from a test; the other paths are empty strings.
// Nothing here creates a folder or checks that it exists.
class FakePaths : public kio::staticsettings::Paths
{
public:
    explicit FakePaths(QObject *parent)
        : Paths(parent)
    {
    }

    QString playlistImages() const override { return FakeCatalogue::instance().imagesFolder; }
    QString playlistVideos() const override { return QString(); }
    QString downloadedPlaylistImages() const override { return QString(); }
    QString downloadedPlaylistVideos() const override { return QString(); }
    QString downloadedLogos() const override { return QString(); }
    QString downloadedIcons() const override { return QString(); }
    QString downloadedSystemUpdate() const override { return QString(); }
    QString downloadedApplicationUpdate() const override { return QString(); }
    QString downloadedConfigurationGroup() const override { return QString(); }
    QString configurationGroupUncompressed() const override { return QString(); }
    QString downloadedCompleteBackup() const override { return QString(); }
    QString completeBackupUncompressed() const override { return QString(); }
    QString downloadedUiUpdate() const override { return QString(); }
    QString customizationsPath() const override { return QString(); }
    QString webUiCustomizationsPath() const override { return QString(); }
    QString downloadTemporaries() const override { return QString(); }
    QString credits() const override { return QString(); }
    QString applicationUpdateAtNextBoot() const override { return QString(); }
    QString tavlo() const override { return QString(); }
    QString vorna() const override { return QString(); }
    QString logs() const override { return FakeCatalogue::instance().logsFolder; }
    QString sales() const override { return QString(); }
    QString nimbexPersistentDir() const override { return QString(); }
    QString nimbexDir() const override { return QString(); }
    QString machineFactorySettingsFile() const override { return QString(); }
    QString grivoLinkPersistentDir() const override { return QString(); }
    QString grivoLinkActivationDataFile() const override { return QString(); }
};

class FakeManagement : public kio::connectivity::Management
{
public:
    explicit FakeManagement(QObject *parent)
        : Management(parent)
    {
        FakeCatalogue::instance().management = this;
    }
    ~FakeManagement() override
    {
        // The same guard as in FakeTavlo: a newer instance keeps its place when an older one goes.
        if (FakeCatalogue::instance().management == this)
            FakeCatalogue::instance().management = nullptr;
    }

    bool orbixEnabled() const override { return false; }
    bool tavloEnabled() const override { return false; }
    bool tamberEnabled() const override { return false; }
    bool ardeaEnabled() const override { return false; }
    bool vspprotocolEnabled() const override { return false; }
    // The one switch a test can flip, read at each call so that it may change midway; flipping it
    // emits no signal.
    bool televendEnabled() const override { return FakeCatalogue::instance().televendEnabled; }
    bool touchlessEnabled() const override { return false; }
    bool remoteSelectorMdbEnabled() const override { return false; }
    bool nimbexEnabled() const override { return false; }
};
