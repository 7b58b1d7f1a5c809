#pragma once

namespace kumiai {

class TDM;
class Tmain;

// What the main window does when it first appears: home tables, login,
// organisation name, data path, then opening the books. With
// offerSampleBooks, a first start without a chosen data folder opens sample
// books instead of asking for one. False when the program must end (no
// usable home folder, wrong password).
bool FormActivate(TDM& dm, Tmain& window, bool offerSampleBooks);

} // namespace kumiai
