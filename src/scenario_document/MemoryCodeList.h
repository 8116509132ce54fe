/*
 * Keeps each entry's text and code in a QList, with the selected position stored as a plain index.
 */
#pragma once

#include <QList>

#include "CodeList.h"

// A CodeList kept in memory, with no widget behind it.
class MemoryCodeList : public CodeList {
public:
    void Clear() override;
    void AddItem(const QString& text, int32_t code) override;
    int Count() const override { return static_cast<int>(mEntries.size()); }
    QString Text(int position) const override;
    int32_t Code(int position) const override;
    int CurrentIndex() const override { return mCurrent; }
    void SetCurrentIndex(int position) override;

private:
    struct Entry {
        QString text;
        int32_t code;
    };
    QList<Entry> mEntries;
    // Always -1 or a valid position: SetCurrentIndex clamps, Clear resets it, and AddItem only
    // adds entries.
    int mCurrent = -1;
};
