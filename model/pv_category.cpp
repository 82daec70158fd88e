#include "model/pv_category.h"
