#pragma once

#include <QWidget>

class MapView;
class QScrollBar;

// The map area of a map window: the map picture, moved (not clipped) by two
// pixel-unit scroll bars, with light-yellow strips under the bars.
class MapArea : public QWidget {
    Q_OBJECT

public:
    explicit MapArea(QWidget* parent = nullptr);

    MapView* View() const { return mView; }
    QScrollBar* VerticalBar() const { return mVBar; }
    QScrollBar* HorizontalBar() const { return mHBar; }
    // Places the bars for the picture's current size.
    void Relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    MapView* mView;
    QScrollBar* mVBar;
    QScrollBar* mHBar;
    QWidget* mRight;
    QWidget* mBottom;
};
