#pragma once

// One rand() draw mapped onto [min(a, b), max(a, b)); never returns the upper bound.
float ofRandom(float a, float b);
// The same from 0.
float ofRandom(float max);
// Seeds the one shared generator (srand).
void ofSeedRandom(int seed);
