#include "match/Match.h"
