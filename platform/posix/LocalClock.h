// The local time of day, as the PC's clock counts it.
#pragma once

namespace ituma::posix {

// Seconds since local midnight, now: whole seconds from the local time and
// their fraction, kept below one so that the sum never reaches the next
// second.
double SecondsSinceMidnight();

}  // namespace ituma::posix
