#pragma once

#include <QString>

// The decimal digits of n (0 or more), without sign, blank or leading zero.
QString NumberText(int n);

// The standard text form of a count: one blank in front of a number that is not
// negative, a minus sign in front of a negative one.
QString CountText(int n);
