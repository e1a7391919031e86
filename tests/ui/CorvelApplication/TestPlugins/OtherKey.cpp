#include "OtherKey.h"
