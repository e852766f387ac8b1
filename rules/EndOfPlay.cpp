#include "rules/Rules.h"
