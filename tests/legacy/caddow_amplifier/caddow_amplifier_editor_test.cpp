#include "AmplifierTestSupport.h"
