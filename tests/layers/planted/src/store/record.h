#pragma once
// A record layer that reaches up into the screen: the check must refuse it.
#include <vector>

#include "platform/files.h"
#include "ui/screen.h"
