// A subsystem that calls one it does not declare: the check must refuse it.
#include "roster/trade.h"
#include "season/close.h"
#include "stats/totals.h"
