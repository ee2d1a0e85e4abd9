#pragma once
#include "roster/trade.h"
