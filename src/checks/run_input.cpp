// The run input is plain data; this unit keeps the header compiling on its own.
#include "checks/run_input.h"
