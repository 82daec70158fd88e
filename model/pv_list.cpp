#include "model/pv_list.h"
