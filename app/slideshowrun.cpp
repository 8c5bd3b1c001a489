#include "app/form1.h"

// Placeholder until the slideshow run lands.
void Form1::SlideshowRun() {}
