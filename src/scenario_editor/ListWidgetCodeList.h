/*
 * Adapts a QListWidget to the CodeList interface, keeping each entry's code in its Qt::UserRole
 * data.
 */
#pragma once

#include <QListWidget>

#include "CodeList.h"

// A list box seen as a CodeList: the code is each entry's Qt::UserRole data.
class ListWidgetCodeList : public CodeList {
public:
    explicit ListWidgetCodeList(QListWidget& list) : mList(list) {}

    void Clear() override { mList.clear(); }
    void AddItem(const QString& text, int32_t code) override {
        // Giving the list as parent appends the item to the list, which takes ownership of it.
        auto* item = new QListWidgetItem(text, &mList);
        item->setData(Qt::UserRole, code);
    }
    int Count() const override { return mList.count(); }
    QString Text(int position) const override {
        // An out-of-range position gives a null item, so the text reads empty here and the code
        // reads 0 below.
        const QListWidgetItem* item = mList.item(position);
        return item ? item->text() : QString();
    }
    int32_t Code(int position) const override {
        const QListWidgetItem* item = mList.item(position);
        return item ? item->data(Qt::UserRole).toInt() : 0;
    }
    int CurrentIndex() const override { return mList.currentRow(); }
    // Any other position clears the current row.
    void SetCurrentIndex(int position) override {
        mList.setCurrentRow(position >= 0 && position < Count() ? position : -1);
    }

private:
    QListWidget& mList;
};
