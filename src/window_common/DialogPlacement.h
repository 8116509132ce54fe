#pragma once

class QWidget;

// Where a dialog opens: centred on the window it belongs to. A child window
// of the frame's workspace is that window; Qt would centre every dialog on
// the frame, however far from the window that opened it.
namespace DialogPlacement {

// Moves the dialog (before it is shown) so that it stands centred on the
// workspace window holding over, or on over's own window when it is in
// none; kept on over's screen. Nothing for a null over.
void CentreOver(QWidget& dialog, const QWidget* over);

}  // namespace DialogPlacement
