#pragma once

#include <QLabel>

// A one-line read-out of the unit placement page. Its room is fixed, so a
// text too long for it is cut with an ellipsis and shown whole as a tool tip;
// a light text colour (a unit with income that is also stationary reads in
// white) gets a dark backing so that it stays readable on the window.
class ReadOutLabel : public QLabel {
    Q_OBJECT

public:
    explicit ReadOutLabel(QWidget* parent = nullptr);

    // The text as it fits the label's room.
    QString ShownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
