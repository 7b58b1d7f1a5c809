#pragma once

#include "core/data/Progress.h"

#include <QString>

namespace kumiai {
class TDM;
}

namespace kumiai::demo {

// Sample books for a first look: while no data folder has been chosen, the
// run script opens HOME/sample-books, built once with the default demo
// options and reused afterwards. Nothing is stored as the data path, so the
// user's own folder, once chosen, always comes first. Returns the folder, or
// an empty text when a data path is stored.
QString prepareSampleBooks(TDM& dm, Progress& progress = Progress::none());

// Whether the data folder open now is the sample books' folder.
bool isSampleBooks(const TDM& dm);

} // namespace kumiai::demo
