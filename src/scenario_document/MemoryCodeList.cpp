/*
 * Holds the entries in a list; adding leaves the selection unchanged, and clearing resets it to
 * -1.
 */
#include "MemoryCodeList.h"

void MemoryCodeList::Clear() {
    mEntries.clear();
    mCurrent = -1;
}

void MemoryCodeList::AddItem(const QString& text, int32_t code) {
    mEntries.append({text, code});
}

QString MemoryCodeList::Text(int position) const {
    // Positions outside the list give empty text, and Code gives 0 for them.
    if (position < 0 || position >= Count()) return QString();
    return mEntries[position].text;
}

int32_t MemoryCodeList::Code(int position) const {
    if (position < 0 || position >= Count()) return 0;
    return mEntries[position].code;
}

void MemoryCodeList::SetCurrentIndex(int position) {
    mCurrent = (position >= 0 && position < Count()) ? position : -1;
}
