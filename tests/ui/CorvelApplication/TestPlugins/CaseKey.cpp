#include "CaseKey.h"
