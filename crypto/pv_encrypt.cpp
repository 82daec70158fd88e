#include "crypto/pv_encrypt.h"
