#include "model/pv_config.h"
