#pragma once

#include <QString>
#include <cstdint>

// A list whose entries each carry a 32-bit code beside their display text, with
// one selected position (-1 when nothing is selected). The editor's drop-down
// lists and list boxes are adapted to it; tests use the plain in-memory list.
class CodeList {
public:
    virtual ~CodeList() = default;

    virtual void Clear() = 0;
    // Appends an entry as the new last one.
    virtual void AddItem(const QString& text, int32_t code) = 0;
    virtual int Count() const = 0;
    virtual QString Text(int position) const = 0;
    virtual int32_t Code(int position) const = 0;
    virtual int CurrentIndex() const = 0;
    // Selects a position; -1 (or any position not in the list) selects nothing.
    virtual void SetCurrentIndex(int position) = 0;
};

// Appends a text with its code as the list's new last entry.
inline void AddListItem(CodeList& list, const QString& text, int32_t value) {
    list.AddItem(text, value);
}
