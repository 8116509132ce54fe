/*
 * Adapts a QComboBox to the CodeList interface. Each entry's code is stored as its item data and
 * read back with toInt.
 */
#pragma once

#include <QComboBox>

#include "CodeList.h"

// A drop-down list seen as a CodeList: the code is each entry's item data.
class ComboCodeList : public CodeList {
public:
    explicit ComboCodeList(QComboBox& combo) : mCombo(combo) {}

    void Clear() override { mCombo.clear(); }
    void AddItem(const QString& text, int32_t code) override { mCombo.addItem(text, code); }
    int Count() const override { return mCombo.count(); }
    QString Text(int position) const override { return mCombo.itemText(position); }
    int32_t Code(int position) const override { return mCombo.itemData(position).toInt(); }
    int CurrentIndex() const override { return mCombo.currentIndex(); }
    // Any position outside the list clears the selection by passing -1, rather than passing the
    // bad value on.
    void SetCurrentIndex(int position) override {
        mCombo.setCurrentIndex(position >= 0 && position < Count() ? position : -1);
    }

private:
    QComboBox& mCombo;
};
