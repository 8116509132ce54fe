#pragma once

#include <QList>

#include "DragLauncher.h"

// Records the drags the windows start instead of running them; each returns
// the outcome set beforehand (Cancelled unless told otherwise).
class ScriptedDragLauncher : public DragLauncher {
public:
    Outcome Launch(QWidget*, const BlockDrag& drag, const QImage& picture) override {
        mDrags << drag;
        mPictureSizes << picture.size();
        return mOutcome;
    }
    void SetOutcome(Outcome outcome) { mOutcome = outcome; }
    const QList<BlockDrag>& Drags() const { return mDrags; }
    const QList<QSize>& PictureSizes() const { return mPictureSizes; }
    void Clear() {
        mDrags.clear();
        mPictureSizes.clear();
    }

private:
    Outcome mOutcome = Outcome::Cancelled;
    QList<BlockDrag> mDrags;
    QList<QSize> mPictureSizes;
};
