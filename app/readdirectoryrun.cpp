#include "app/form1.h"

// Placeholder until directory reading lands.
void Form1::ReadDirectory() {}
