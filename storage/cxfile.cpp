#include "storage/cxfile.h"
// To be written.
