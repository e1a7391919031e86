#include "WrongIid.h"
