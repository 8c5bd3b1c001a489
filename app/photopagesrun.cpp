#include "app/form1.h"

// Placeholder until the photo pages run lands.
void Form1::PhotoPagesRun() {}
