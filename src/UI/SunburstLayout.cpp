#include "UI/SunburstLayout.h"
