#pragma once

#include "CoordinatePicker.h"

class EditorPrompt;
class QWidget;

// Picks points and rectangles for the condition dialog with the coordinate
// selection dialog: a fresh dialog for every call, shown through the prompt.
class PointSelectPicker : public CoordinatePicker {
public:
    PointSelectPicker(EditorPrompt& prompt, QWidget* parent) : mPrompt(prompt), mParent(parent) {}

    bool SelectPoint(VX_Map* mMap, int32_t& X, int32_t& Y, int32_t& Range) override;
    bool SelectRectangle(VX_Map* mMap, int32_t& X1, int32_t& Y1, int32_t& X2, int32_t& Y2) override;

private:
    EditorPrompt& mPrompt;
    QWidget* mParent;
};
