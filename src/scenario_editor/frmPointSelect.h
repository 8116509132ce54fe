#pragma once

#include <QDialog>
#include <QPointF>
#include <QString>
#include <cstdint>

class EditorPrompt;
class MapCanvas;
class MapView;
class QLabel;
class QPushButton;
class QSlider;
class VX_Map;

// The "Select Coordinates" dialog: a picture of the scenario's map on which
// the user picks a target point with a range around it, or drags a target
// rectangle. Marks on the picture are drawn by inverting pixels, so drawing
// a mark again removes it. The mouse work is reached through public methods
// taking positions in pixels on the picture, so tests drive the dialog
// without real events.
class frmPointSelect : public QDialog {
    Q_OBJECT

public:
    // 1: a point is shown; 2: a rectangle is being dragged; 3: a rectangle is shown.
    enum State { kPointShown = 1, kDragging = 2, kRectangleShown = 3 };

    explicit frmPointSelect(QWidget* parent = nullptr);

    // Draws the map and shows the point (cells) with its range (cells; 0 or
    // less: no range, no slider).
    void PreparePoint(VX_Map* mMap, int32_t X, int32_t Y, int32_t Range);
    // Draws the map and shows the rectangle between the two corner cells.
    void PrepareRectangle(VX_Map* mMap, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
    // Draws the map again and puts the marks shown before back on top.
    void RedrawMap();

    // The pointer moved over the picture, a button went down, a button came up.
    void PointerAt(QPoint pos);
    void PressAt(Qt::MouseButtons b, QPoint pos);
    void ReleaseAt(QPoint pos);
    // The slider moved to the value (kept within the slider's ends).
    void SetRange(int value);

    // What OK hands back: the point's cells (-1 outside the map) and, when
    // the dialog was opened with a range, the slider's value; otherwise
    // Range is left alone.
    void ReadPoint(int32_t& X, int32_t& Y, int32_t& Range) const;
    // The corners' cells, in order: X1 <= X2 and Y1 <= Y2.
    void ReadRectangle(int32_t& X1, int32_t& Y1, int32_t& X2, int32_t& Y2) const;

    // Each opens a fresh dialog through the prompt; true on OK, with the
    // arguments set; false (arguments untouched) on Cancel, Escape, the close
    // box, or without a map.
    static bool SelectPoint(VX_Map* mMap, int32_t& X, int32_t& Y, int32_t& Range,
                            EditorPrompt& prompt, QWidget* parent);
    static bool SelectRectangle(VX_Map* mMap, int32_t& X1, int32_t& Y1, int32_t& X2, int32_t& Y2,
                                EditorPrompt& prompt, QWidget* parent);

    State SelectionState() const { return mState; }
    // Range radius in twips; 0 without a range.
    double RangeRadius() const { return mRangeRadius; }
    // The point (or first corner) and the second corner, in twips on the picture.
    QPointF Point() const { return mPoint; }
    QPointF SecondCorner() const { return mCorner2; }

    MapCanvas* picFrame() const { return mPicFrame; }
    MapView* picMap() const;
    QLabel* lblPos() const { return mLblPos; }
    QLabel* lblSelect() const { return mLblSelect; }
    QSlider* sldRange() const { return mSldRange; }
    QLabel* lblRange() const { return mLblRange; }
    QPushButton* cmdOk() const { return mCmdOk; }
    QPushButton* cmdCancel() const { return mCmdCancel; }

    // How the dialog ended: "Ok", "Cancel", or empty while it is open.
    QString ResultText() const { return mResultText; }
    void PressOk();
    void PressCancel();

protected:
    void reject() override;

private:
    void BuildControls();
    void PreparePicture(VX_Map* map);
    void ScrollIntoView(QPointF centre);
    void Track(QPoint pos);
    void RangeMoved(int value);
    void ShowRangeControls(int32_t Range);
    QString CellText(QPointF twips) const;
    int16_t CellX(double twips) const;
    int16_t CellY(double twips) const;

    // The marks as they stand on the picture; each Show/Hide inverts only
    // when the mark is not already in that condition, so the picture never
    // keeps a half-erased mark.
    void ShowPointMarks();
    void HidePointMarks();
    void InvertPointMarks();
    void ShowBox(QPointF from, QPointF to);
    void HideBox();
    void InvertBox(QPointF from, QPointF to);
    void RefreshPicture();

    // The map being shown.
    VX_Map* mDocument = nullptr;
    State mState = kPointShown;
    QPointF mPoint;
    QPointF mCorner2;
    QPointF mPointer;
    double mRangeRadius = 0;
    int mLastRange = 0;
    bool mHasRange = false;
    bool mPointShown = false;
    QPointF mShownPoint;
    double mShownRadius = 0;
    bool mBoxShown = false;
    QPointF mBoxFrom;
    QPointF mBoxTo;
    QString mResultText;

    MapCanvas* mPicFrame = nullptr;
    QLabel* mLblPos = nullptr;
    QLabel* mLblSelect = nullptr;
    QSlider* mSldRange = nullptr;
    QLabel* mLblRange = nullptr;
    QPushButton* mCmdOk = nullptr;
    QPushButton* mCmdCancel = nullptr;
};
