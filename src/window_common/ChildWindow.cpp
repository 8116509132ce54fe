#include "ChildWindow.h"

ChildWindow::ChildWindow(QWidget* parent) : QWidget(parent) {
    // Every window announces its caption the same way, whatever sets it.
    connect(this, &QWidget::windowTitleChanged, this, &ChildWindow::CaptionChanged);
}
