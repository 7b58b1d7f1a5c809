#pragma once

#include "core/app/Login.h"

namespace kumiai {

class TDM;

namespace session {

// After a successful login the run takes its rights and the organisation's
// header: name (without spaces), representative and permission mode.
void begin(TDM& dm, login::Result result, const QString& typedPassword);

} // namespace session
} // namespace kumiai
