#pragma once

// The main-thread dispatcher, its result objects and the timer. Code that
// only posts results needs just IMainThreadSynch.h and BaseSynchObject.h.
#include "controller/Util/BaseMainThreadSynch.h"
#include "controller/Util/BaseSynchObject.h"
#include "controller/Util/IMainThreadSynch.h"
#include "controller/Util/Timer.h"
