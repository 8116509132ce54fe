/*
 * Keeps the last copied region in memory and mirrors it as map-file text on a system clipboard.
 * Take prefers the in-memory region while the clipboard text still matches, and otherwise parses
 * whatever the clipboard holds.
 */
#include "RegionClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

QClipboard* RegionClipboard::System() const {
    return mSystem != nullptr ? mSystem : QGuiApplication::clipboard();
}

void RegionClipboard::Put(const MapRegion& region) {
    mRegion = region;
    mText = region.ToText();
    if (QClipboard* system = System()) system->setText(mText);
}

std::optional<MapRegion> RegionClipboard::Take() const {
    QClipboard* system = System();
    const QString text = system != nullptr ? system->text() : QString();
    // Our own copy, unchanged since: the region as it was taken.
    if (mRegion && (system == nullptr || text == mText)) return mRegion;
    if (!text.isEmpty()) {
        if (auto read = MapRegion::FromText(text)) {
            // Text that parses to an empty region counts as nothing to paste.
            if (!read->IsEmpty()) return read;
        }
    }
    return std::nullopt;
}
