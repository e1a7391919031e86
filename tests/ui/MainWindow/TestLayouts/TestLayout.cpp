#include "TestLayout.h"
