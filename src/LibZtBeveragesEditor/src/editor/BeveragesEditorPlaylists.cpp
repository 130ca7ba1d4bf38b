// The selected product's dispensing playlist and the canister products' look-ups.
#include "BeveragesEditor.h"

#include "Log.h"
#include "LogFormatter.h"
#include "configuration/Configuration.h"
#include "media/VideoPlaylist.h"
#include "product/CanisterProductManager.h"
#include "product/Product.h"

bool BeveragesEditor::setPlaylistForCurrentProduct(int index, int type)
{
    // The product comes from the current selection for this type, so the caller must have selected
    // one; otherwise nothing changes and the result is false.
    Product *product = selectedProductByType(type);
    if (!product) {
        LogFormatter(LogLevel::Warning).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "No selected product of type" << type;
        return false;
    }
    // Index 0 (and anything outside the list) stands for no playlist.
    if (index < 1 || index > m_playlists.size()) {
        product->setVideoPlaylist(nullptr);
        return true;
    }

    // The old playlist and its flag are noted before anything changes, because the undo at the end
    // needs both.
    VideoPlaylist *current = product->playlist();
    bool const currentDispensing = current && current->hasTypeFlag(VideoPlaylist::Dispensing);
    if (current)
        current->removeTypeFlag(VideoPlaylist::Dispensing);
    // The index counts from 1: with three playlists, 1 to 3 map to positions 0 to 2, while 0 and 4
    // were handled above.
    VideoPlaylist *playlist = m_playlists.at(index - 1);
    // The product's playlist takes the flag as it is set.
    bool const wasDispensing = playlist && playlist->hasTypeFlag(VideoPlaylist::Dispensing);
    product->setVideoPlaylist(playlist);
    if (!playlist)
        return true;
    // The flag has to be on the playlist before savePlaylist() so that it is saved with it.
    playlist->addTypeFlag(VideoPlaylist::Dispensing);

    // A missing configuration and a failed save both fall through to the undo below; only a
    // successful save returns from this chain.
    Configuration *running = configuration();
    if (!running) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Playlist not saved: no configuration loaded";
    } else if (!running->savePlaylist(playlist)) {
        LogFormatter(LogLevel::Error).log(Log::BeveragesEditor)
            << Q_FUNC_INFO << "Failed to save playlist" << playlist->name();
    } else {
        return true;
    }
    // Not stored: the product and both playlists as they were.
    if (!wasDispensing)
        playlist->removeTypeFlag(VideoPlaylist::Dispensing);
    // Setting the old playlist again also gives it the flag, so the flag is taken off afterwards
    // if the playlist did not have it at the start.
    product->setVideoPlaylist(current);
    if (current && !currentDispensing)
        current->removeTypeFlag(VideoPlaylist::Dispensing);
    return false;
}

QString BeveragesEditor::canisterProductNameFromId(int id) const
{
    return m_canisterProductManager->canisterProductNameFromId(id);
}

QString BeveragesEditor::canisterProductReadableTypeFromId(int id) const
{
    return m_canisterProductManager->canisterProductReadableTypeFromId(id);
}
