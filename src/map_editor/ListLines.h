#pragma once

#include <QString>
#include <functional>

class QListWidget;

// Fills the lists beside the map (problems, changes) in place of what they
// held, keeping the reader's place (the current row and the scroll) when an
// edit leaves a list much as it was. At most limit lines are shown, then
// "... and N more": the marks on the map still show all of them.
namespace ListLines {

void Show(QListWidget& list, int count, int limit, const std::function<QString(int)>& line);

}  // namespace ListLines
