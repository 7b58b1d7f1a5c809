#pragma once

#include <QString>

class QWidget;

namespace kumiai::ui {

// The folder browser "フォルダ参照" behind the "参照" buttons. A folder
// inside the home folder comes back relative to it, so the home folder can
// move with its data; a trailing "/" marks it as a folder. Empty when the
// user cancelled.
QString chooseFolder(QWidget* parent, const QString& programDir, const QString& typed);

} // namespace kumiai::ui
