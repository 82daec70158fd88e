#include "model/pv_record.h"
