#include "Liar.h"
